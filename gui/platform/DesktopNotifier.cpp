/*
 * Sends notices over D-Bus and carries out the action a user picks on one. A notice with a path to
 * act on takes two round trips: GetCapabilities, then Notify, whose reply brings the server's id.
 * That id keys m_shown, where the signal slots find the notice when an action is invoked and drop
 * it when it closes. The replies come through the event loop, after send() has returned.
 */
#include "gui/platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "gui/platform/FileManager.h"
#include "res/AppStrings.h"
#include "res/NotifyStrings.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kOpen = QStringLiteral("open");
const QString kShow = QStringLiteral("show");
constexpr int kServerDefaultTimeout = -1;

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

DesktopNotifier& DesktopNotifier::instance() {
    static DesktopNotifier* notifier = new DesktopNotifier;
    return *notifier;
}

DesktopNotifier::DesktopNotifier() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Both signals are bound by slot signature at run time: a renamed slot or changed parameters
    // would still compile, but the signal would no longer arrive.
    bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
}

// Asks for the capabilities first; the notification follows their answer, or goes without
// actions when the server gave none.
void DesktopNotifier::send(const Notice& notice) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    const bool wantsActions = !notice.openPath.isEmpty() || !notice.shownPath.isEmpty();
    if (!wantsActions) return sendWith(notice, false);
    auto* watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(call(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, notice, watcher] {
        const QDBusPendingReply<QStringList> reply = *watcher;
        watcher->deleteLater();
        // Nobody provides the service, so Notify would fail the same way. After any other error
        // the notice still goes out, without buttons.
        if (reply.isError() && reply.error().type() == QDBusError::ServiceUnknown) return;
        sendWith(notice, !reply.isError() && reply.value().contains(QStringLiteral("actions")));
    });
}

void DesktopNotifier::sendWith(const Notice& notice, bool withActions) {
    // The server reads this list as pairs of key and label: with only openPath set it holds two
    // entries, kOpen and its label. The key comes back in onActionInvoked.
    QStringList actions;
    if (withActions && !notice.openPath.isEmpty()) actions << kOpen << Strings::szNotifyOpen;
    if (withActions && !notice.shownPath.isEmpty()) actions << kShow << Strings::szNotifyShow;
    QDBusMessage message = call(QStringLiteral("Notify"));
    // Notify fixes the order and D-Bus types of these arguments. The zero must stay a uint; it
    // means a new notice that replaces none.
    message << Strings::szAppTitle << uint(0) << QStringLiteral("org.ferry.Ferry") << notice.title
            << notice.body
            << actions
            // The launcher's name, so that shells group the notice with Ferry and its icon.
            << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("org.ferry.Ferry")}}
            << kServerDefaultTimeout;
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, notice, actions, watcher] {
        const QDBusPendingReply<uint> reply = *watcher;
        watcher->deleteLater();
        if (!reply.isError() && !actions.isEmpty()) m_shown.insert(reply.value(), notice);
    });
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action) {
    // An id not in the map, such as that of another program's notice, is ignored.
    const auto it = m_shown.constFind(id);
    if (it == m_shown.constEnd()) return;
    if (action == kOpen) FileManager::openFile(it->openPath);
    if (action == kShow) FileManager::showInFolder(it->shownPath);
}

void DesktopNotifier::onClosed(uint id, uint) { m_shown.remove(id); }
