#include "gui/app/InstanceClaim.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>
#include <QVariantMap>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "app/AutomationNames.h"
#include "app/StateFolder.h"
#include "app/StateLock.h"
#include "res/AppStrings.h"

namespace {

using namespace std::chrono_literals;

// How long a start waits for the Ferry that holds the lock to appear on the bus (it may be
// showing a start-up message before it does), and for a Ferry that hands over to end.
constexpr auto kWaitForHolder = 60s;
constexpr auto kWaitForHandOver = 30s;
constexpr unsigned long kPollStepMs = 50;
constexpr int kShowTimeoutMs = 30000;
constexpr int kRounds = 3;

bool serviceOwned(const QDBusConnection& bus) {
    return bus.isConnected() && bus.interface()->isServiceRegistered(AutomationNames::kService);
}

// The holder of the lock is alive and on this session's bus, so it will answer there.
bool holderReachable(const StateLock::Holder& holder) {
    if (holder.pid > 0 && ::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH) return false;
    // An empty address: the holder has not written it yet.
    return holder.busAddress.isEmpty() ||
           holder.busAddress == qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
}

// Waits for `done` in small steps until the deadline; the last answer.
template <typename Predicate>
bool waitFor(Predicate done, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(kPollStepMs);
    }
    return true;
}

void say(const QString& text) { std::fprintf(stderr, "ferry: %s\n", qPrintable(text)); }

}  // namespace

bool InstanceClaim::settle(const HandOver& handOver, int& exitCode) {
    const QString folder = StateFolder::path();
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (int round = 0; round < kRounds; ++round) {
        if (serviceOwned(bus)) {
            const int handed = handOver();
            if (handed == kTakeOver) {
                // The running Ferry saves and ends; its lock comes free as it goes.
                waitFor([&] { return StateLock::take(folder) != StateLock::Result::HeldElsewhere; },
                        kWaitForHandOver);
                return true;
            }
            if (handed >= 0) {
                exitCode = handed;
                return false;
            }
            // It left in between: this start may take its place.
        }
        if (StateLock::take(folder) != StateLock::Result::HeldElsewhere) return true;
        const StateLock::Holder holder = StateLock::holder(folder);
        if (!bus.isConnected() || !holderReachable(holder)) return true;
        say(Strings::szWaitingForFerry.arg(holder.pid));
        const bool appeared = waitFor(
            [&] { return serviceOwned(bus) || !holderReachable(StateLock::holder(folder)); },
            kWaitForHolder);
        if (!appeared) return true;
    }
    return true;
}

int InstanceClaim::showRunningWindow(bool hasDisplay) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!serviceOwned(bus)) return kNotRunning;
    QDBusMessage call = QDBusMessage::createMethodCall(
        AutomationNames::kService, AutomationNames::kApplicationPath,
        AutomationNames::kApplicationInterface, QStringLiteral("ShowWindow"));
    QVariantMap platformData;
    platformData.insert(QStringLiteral("display"), hasDisplay);
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty()) platformData.insert(QStringLiteral("activation-token"), token);
    call << platformData;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kShowTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return reply.arguments().value(0).toBool() ? 0 : kTakeOver;
    if (reply.errorName() == QLatin1StringView("org.freedesktop.DBus.Error.ServiceUnknown") ||
        reply.errorName() == QLatin1StringView("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return kNotRunning;
    say(Strings::szRunningFerrySilent.arg(reply.errorMessage()));
    return 1;
}
