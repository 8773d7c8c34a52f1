#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class TrayIcon;

// Follows whether the desktop offers a tray, while that matters to the main window: while it
// is hidden in the tray (a panel that crashes or restarts takes the tray away, and the window
// must come back) and while it is minimised with the tray setting on where no tray was (a tray
// that comes later takes it). The tray says nothing when it goes, so the watch asks
// TrayIcon::isAvailable once a second while it follows, and not at all otherwise.
class TrayWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1000;
    // `changed` gets the new availability, on this object's thread.
    TrayWatch(TrayIcon& tray, std::function<void(bool available)> changed,
              QObject* parent = nullptr);

    // Starts or stops following; a start takes the availability of this moment as known.
    void follow(bool on);
    bool following() const { return m_timer.isActive(); }

private:
    void check();

    TrayIcon& m_tray;
    std::function<void(bool)> m_changed;
    QTimer m_timer;
    bool m_available = false;
};
