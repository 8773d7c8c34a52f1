#include "gui/app/UrlForwarder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "app/AutomationNames.h"
#include "res/AppStrings.h"

namespace {

// Tells the bus to wait for the answer without a time limit; the bus itself answers with an
// error when the called program leaves it.
constexpr int kWaitWithoutLimit = 0x7fffffff;

// The next batch of addresses from `first` on: at least one address, else as many as fit.
qsizetype batchEnd(const QStringList& urls, qsizetype first) {
    qsizetype end = first;
    qsizetype characters = 0;
    while (end < urls.size() && end - first < UrlForwarder::kBatchUrls) {
        characters += urls[end].size();
        if (end > first && characters > UrlForwarder::kBatchCharacters) break;
        ++end;
    }
    return end;
}

}  // namespace

UrlForwarder::Result UrlForwarder::forward(const QStringList& urls, QStringList* messages) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(AutomationNames::kService))
        return Result::NotRunning;
    Result result = Result::AllAdded;
    for (qsizetype first = 0; first < urls.size();) {
        const qsizetype end = batchEnd(urls, first);
        QDBusMessage call = QDBusMessage::createMethodCall(
            AutomationNames::kService, AutomationNames::kDocumentPath,
            AutomationNames::kQueueInterface, QStringLiteral("AddUrls"));
        call << urls.mid(first, end - first) << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, kWaitWithoutLimit);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            const QString name = reply.errorName();
            if (name == QLatin1StringView("org.freedesktop.DBus.Error.ServiceUnknown") &&
                first == 0)
                return Result::NotRunning;
            if (name == QLatin1StringView("org.freedesktop.DBus.Error.ServiceUnknown") ||
                name == QLatin1StringView("org.freedesktop.DBus.Error.NoReply")) {
                if (messages) *messages << Strings::szHandOverLost.arg(urls.size() - first);
                return Result::Lost;
            }
            result = Result::SomeRefused;
            if (messages) *messages << reply.errorMessage().split(QLatin1Char('\n'));
        }
        first = end;
    }
    return result;
}
