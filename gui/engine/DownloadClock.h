#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

// The one clock of every download window: a single timer beats while any window listens, and
// each beat tells a window whether it can be seen (shown, not minimised, not covered), so a
// window that nobody sees touches none of its widgets while it waits. Once a second, at the
// window's own beat of the ten, the beat also says that the second has turned, so a thousand
// windows' once-a-second work is spread over ten turns of the event loop.
class DownloadClock : public QObject {
    Q_OBJECT
public:
    static constexpr int kBeatMs = 100;
    static constexpr int kBeatsPerSecond = 1000 / kBeatMs;
    struct Beat {
        bool seen;    // the window can be seen: its widgets are brought up to date
        bool second;  // the window's once-a-second beat
    };
    using Listener = std::function<void(const Beat&)>;

    static DownloadClock& instance();

    // `window` gets a beat every kBeatMs until it leaves (at the latest in its destructor).
    void join(QWidget* window, Listener listener);
    void leave(QWidget* window);
    bool isBeating() const { return m_timer.isActive(); }
    int listenerCount() const;

    // Whether anyone can see `window`: shown, not minimised, its surface exposed and, on X11,
    // not fully covered by other windows.
    static bool canBeSeen(const QWidget* window);

    // One beat at once, as the timer gives it (tests).
    void beatNow();

private:
    DownloadClock();
    struct Entry {
        QWidget* window;
        Listener listener;
        int phase;  // which beat of the ten is this window's second
    };

    std::vector<Entry> m_entries;
    QTimer m_timer;
    int m_beat = 0;
    int m_nextPhase = 0;
    bool m_beating = false;  // inside beatNow: leaving windows are only marked
};
