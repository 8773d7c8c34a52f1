#include "gui/frame/RepaintThrottle.h"

#include <QWidget>

RepaintThrottle::RepaintThrottle(QWidget* target, int periodMs)
    : QObject(target), m_target(target), m_periodMs(periodMs) {
    m_release.setSingleShot(true);
    connect(&m_release, &QTimer::timeout, this, &RepaintThrottle::release);
}

// Updates asked for while the target's updates are off are dropped; turning them back on
// repaints the whole target once.
void RepaintThrottle::changed() {
    if (m_release.isActive()) return;
    if (!m_sinceShown.isValid() || m_sinceShown.elapsed() >= m_periodMs) {
        m_sinceShown.start();
        return;
    }
    m_target->setUpdatesEnabled(false);
    m_release.start(int(m_periodMs - m_sinceShown.elapsed()));
}

void RepaintThrottle::release() {
    m_target->setUpdatesEnabled(true);
    m_sinceShown.start();
}
