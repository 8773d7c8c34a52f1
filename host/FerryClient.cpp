#include "host/FerryClient.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include "app/AutomationNames.h"

namespace {

constexpr int kCallTimeoutMs = 30000;

const QLatin1StringView kUnknownMethod("org.freedesktop.DBus.Error.UnknownMethod");

// A Ferry that runs only as an automation service exports no queue object until a client
// creates the document.
bool hasNoQueue(const QString& errorName) {
    return errorName == AutomationNames::kNoDocumentError ||
           errorName == QLatin1StringView("org.freedesktop.DBus.Error.UnknownObject");
}

QDBusConnection bus() { return QDBusConnection::sessionBus(); }

// Ferry outlives the host: it gets no end of the browser's pipes.
bool startDetached(const QString& program) {
    QProcess process;
    process.setProgram(program);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace

FerryClient::FerryClient(QString ferryProgram, int startTimeoutMs)
    : m_ferryProgram(std::move(ferryProgram)), m_startTimeoutMs(startTimeoutMs) {}

bool FerryClient::isRunning() const {
    return bus().interface()->isServiceRegistered(AutomationNames::kService).value();
}

bool FerryClient::waitForName() {
    const QDeadlineTimer deadline(m_startTimeoutMs);
    while (!deadline.hasExpired()) {
        if (isRunning()) return true;
        QThread::msleep(50);
    }
    return isRunning();
}

bool FerryClient::ensureRunning(QString& error) {
    if (!bus().isConnected()) {
        error = QStringLiteral("There is no session bus to reach Ferry: %1")
                    .arg(bus().lastError().message());
        return false;
    }
    if (isRunning()) return true;
    // The activation file starts Ferry and the call returns once it owns its name.
    if (bus().interface()->startService(AutomationNames::kService).isValid() && isRunning())
        return true;
    if (m_ferryProgram.isEmpty() || !startDetached(m_ferryProgram)) {
        error = QStringLiteral("Ferry is not running and could not be started (%1).")
                    .arg(m_ferryProgram);
        return false;
    }
    if (waitForName()) return true;
    error = QStringLiteral("Ferry was started but did not appear on the session bus.");
    return false;
}

bool FerryClient::call(const QString& method, const QVariantList& arguments, QString& error,
                       QString* errorName) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(AutomationNames::kService, AutomationNames::kDocumentPath,
                                       AutomationNames::kQueueInterface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus().call(message, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ErrorMessage) return true;
    error = reply.errorMessage();
    if (errorName) *errorName = reply.errorName();
    return false;
}

bool FerryClient::addOneByOne(const QStringList& urls, const QString& comment, QString& error) {
    for (const QString& url : urls) {
        if (!call(QStringLiteral("AddUrl"), {url, comment}, error)) return false;
    }
    return true;
}

bool FerryClient::add(const QStringList& urls, const QString& comment, bool start, QString& error) {
    const QString method = start ? QStringLiteral("DownloadUrls") : QStringLiteral("AddUrls");
    QString errorName;
    if (call(method, {urls, comment}, error, &errorName)) return true;
    // Opening its queue for it would not help: that Ferry ends, queue and all, once the
    // client that opened it lets go.
    if (hasNoQueue(errorName)) {
        error = QStringLiteral(
            "The Ferry on the session bus runs only as an automation service and has no queue; "
            "start Ferry with its window.");
        return false;
    }
    // A Ferry from before batches were taken whole adds what it can one by one.
    if (!start && errorName == kUnknownMethod) return addOneByOne(urls, comment, error);
    return false;
}
