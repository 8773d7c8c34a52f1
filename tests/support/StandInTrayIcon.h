#pragma once

#include "gui/frame/TrayIcon.h"

// A tray for headless tests: installed while it lives, it reports whether the icon is shown
// and lets the test click it.
class StandInTrayIcon : public TrayIcon {
public:
    explicit StandInTrayIcon(bool available = true) : m_available(available) {
        TrayIcon::setStandIn(this);
    }
    ~StandInTrayIcon() override { TrayIcon::setStandIn(nullptr); }

    bool isAvailable() const override { return m_available; }
    void show() override { m_visible = true; }
    void hide() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }

    // The desktop's tray going away or coming.
    void setAvailable(bool available) { m_available = available; }
    void doubleClick() { clicked(Click::Restore); }
    void rightClick() { clicked(Click::ContextMenu); }

private:
    bool m_available;
    bool m_visible = false;
};
