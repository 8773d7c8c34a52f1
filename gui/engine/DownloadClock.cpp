/*
 * Keeps a list of windows with their listeners and walks it at each timer beat. join() adds an
 * entry and starts the timer, which stops once the list is empty. A listener may join or leave
 * windows during a beat, so leave() then only nulls the entry's window, and beatNow() erases such
 * entries after its loop.
 */
#include "gui/engine/DownloadClock.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "gui/platform/X11Visibility.h"

DownloadClock& DownloadClock::instance() {
    static DownloadClock clock;
    return clock;
}

DownloadClock::DownloadClock() {
    m_timer.setInterval(kBeatMs);
    connect(&m_timer, &QTimer::timeout, this, &DownloadClock::beatNow);
}

void DownloadClock::join(QWidget* window, Listener listener) {
    // Joining again replaces the window's old entry, so it is not called twice a beat.
    leave(window);
    m_entries.push_back({window, std::move(listener), m_nextPhase});
    // Phases go round from 0 to 9: a window with phase 3 has its second when beat is 3.
    m_nextPhase = (m_nextPhase + 1) % kBeatsPerSecond;
    X11Visibility::watch(window);
    if (!m_timer.isActive()) m_timer.start();
}

void DownloadClock::leave(QWidget* window) {
    for (Entry& entry : m_entries)
        if (entry.window == window) entry.window = nullptr;
    X11Visibility::forget(window);
    if (m_beating) return;
    std::erase_if(m_entries, [](const Entry& entry) { return !entry.window; });
    if (m_entries.empty()) m_timer.stop();
}

int DownloadClock::listenerCount() const {
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const Entry& entry) { return entry.window != nullptr; }));
}

bool DownloadClock::canBeSeen(const QWidget* window) {
    if (!window->isVisible() || window->isMinimized()) return false;
    const QWindow* surface = window->windowHandle();
    return surface && surface->isExposed() && !X11Visibility::isCovered(window);
}

void DownloadClock::beatNow() {
    const int beat = m_beat;
    m_beat = (m_beat + 1) % kBeatsPerSecond;
    m_beating = true;
    // Windows that join during the beat get their first one next time.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!m_entries[i].window) continue;
        const Beat what{canBeSeen(m_entries[i].window), m_entries[i].phase == beat};
        // Copied because a join from inside the listener can reallocate m_entries while it runs.
        const Listener listener = m_entries[i].listener;
        listener(what);
    }
    m_beating = false;
    std::erase_if(m_entries, [](const Entry& entry) { return !entry.window; });
    if (m_entries.empty()) m_timer.stop();
}
