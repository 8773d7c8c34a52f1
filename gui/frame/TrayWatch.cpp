/*
 * Polls a tray's availability while following and calls back only when the answer differs from the
 * last one known.
 */
#include "gui/frame/TrayWatch.h"

#include "gui/frame/TrayIcon.h"

TrayWatch::TrayWatch(TrayIcon& tray, std::function<void(bool)> changed, QObject* parent)
    : QObject(parent), m_tray(tray), m_changed(std::move(changed)) {
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TrayWatch::check);
}

void TrayWatch::follow(bool on) {
    if (!on) {
        m_timer.stop();
        return;
    }
    // A repeated start keeps the known answer, so a change since the last tick is still reported.
    if (m_timer.isActive()) return;
    m_available = m_tray.isAvailable();
    m_timer.start();
}

void TrayWatch::check() {
    const bool available = m_tray.isAvailable();
    if (available == m_available) return;
    m_available = available;
    m_changed(available);
}
