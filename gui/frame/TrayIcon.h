#pragma once

#include <functional>

// The main window's icon in the system tray. The real one wraps QSystemTrayIcon; a test
// installs a stand-in, since headless platforms have no tray.
class TrayIcon {
public:
    enum class Click { Restore, ContextMenu };
    using ClickHandler = std::function<void(Click)>;

    virtual ~TrayIcon() = default;
    // False where the desktop offers no tray: minimising then stays an ordinary minimise.
    virtual bool isAvailable() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;

    void setClickHandler(ClickHandler handler) { m_onClick = std::move(handler); }

    // Installs a stand-in (not owned) that main windows made from now on use; nullptr restores
    // the system tray.
    static void setStandIn(TrayIcon* standIn);
    static TrayIcon* standIn();

protected:
    void clicked(Click click) {
        if (m_onClick) m_onClick(click);
    }

private:
    ClickHandler m_onClick;
};
