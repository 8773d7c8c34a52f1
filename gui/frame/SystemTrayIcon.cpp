#include "gui/frame/SystemTrayIcon.h"

#include "res/AppStrings.h"

namespace {

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/app/ferry-%1.png").arg(size));
    return icon;
}

}  // namespace

SystemTrayIcon::SystemTrayIcon() : m_icon(appIcon()) {
    m_icon.setToolTip(Strings::szAppTitle);
    // Desktops with a status-notifier tray report a single click (Trigger) where others report
    // a double click; either brings the window back.
    QObject::connect(
        &m_icon, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
                clicked(Click::Restore);
            else if (reason == QSystemTrayIcon::Context)
                clicked(Click::ContextMenu);
        });
}

bool SystemTrayIcon::isAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
