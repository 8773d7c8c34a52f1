/*
 * Opens files through the desktop, and shows one in its folder by asking the file manager on the
 * session bus. When the bus, the service or the sending is not available, showInFolder opens the
 * containing folder instead.
 */
#include "gui/platform/DesktopFileManager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");

bool fileManagerOnBus(const QDBusConnection& bus) {
    QDBusConnectionInterface* busInterface = bus.interface();
    if (!busInterface) return false;
    // A file manager that is not running still counts if the bus can start it on demand.
    if (busInterface->isServiceRegistered(kService)) return true;
    const QDBusReply<QStringList> activatable = busInterface->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

}  // namespace

bool DesktopFileManager::openFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopFileManager::showInFolder(const QString& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && fileManagerOnBus(bus)) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kService, QStringLiteral("/org/freedesktop/FileManager1"), kService,
            QStringLiteral("ShowItems"));
        // send reports only that the message was queued, so an error the file manager returns
        // later does not lead to the fallback below.
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        // Not waited for: a slow file manager must not hold the window.
        if (bus.send(call)) return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
