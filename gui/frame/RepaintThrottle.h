#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// Keeps a widget whose contents change many times a second (the transfers list while hundreds of
// download windows report) to one repaint per period: the first change after a quiet period
// shows at once, later ones in the period are held and shown together at its end. Every repaint
// of a list in the main window repaints that window, so held repaints keep the user-interface
// thread free between changes.
class RepaintThrottle : public QObject {
    Q_OBJECT
public:
    RepaintThrottle(QWidget* target, int periodMs);

    // The target's contents changed and it has asked for its repaint.
    void changed();
    bool holding() const { return m_release.isActive(); }

private:
    void release();

    QWidget* m_target;
    int m_periodMs;
    QElapsedTimer m_sinceShown;
    QTimer m_release;
};
