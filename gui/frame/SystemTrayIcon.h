#pragma once

#include <QSystemTrayIcon>

#include "gui/frame/TrayIcon.h"

// The tray icon of the desktop: the program's icon with its title as the tip.
class SystemTrayIcon : public TrayIcon {
public:
    SystemTrayIcon();

    bool isAvailable() const override;
    void show() override { m_icon.show(); }
    void hide() override { m_icon.hide(); }
    bool isVisible() const override { return m_icon.isVisible(); }

private:
    QSystemTrayIcon m_icon;
};
