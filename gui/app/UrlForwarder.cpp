#include "gui/app/UrlForwarder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "app/AutomationNames.h"

UrlForwarder::Result UrlForwarder::forward(const QStringList& urls, QStringList* messages) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(AutomationNames::kService))
        return Result::NotRunning;
    Result result = Result::AllAdded;
    for (const QString& url : urls) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            AutomationNames::kService, AutomationNames::kDocumentPath,
            AutomationNames::kQueueInterface, QStringLiteral("AddUrl"));
        call << url << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            if (reply.errorName() == QLatin1StringView("org.freedesktop.DBus.Error.ServiceUnknown"))
                return Result::NotRunning;
            result = Result::SomeRefused;
            if (messages) *messages << reply.errorMessage();
        }
    }
    return result;
}
