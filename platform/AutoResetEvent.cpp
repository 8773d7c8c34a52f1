/*
 * Keeps one flag under a mutex: a set with nobody waiting is remembered, and several sets before a
 * wait count as one.
 */
#include "platform/AutoResetEvent.h"

void AutoResetEvent::set() {
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_changed.notify_one();
}

bool AutoResetEvent::tryWait() {
    std::lock_guard lock(m_mutex);
    const bool was = m_signalled;
    m_signalled = false;
    return was;
}

bool AutoResetEvent::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // The predicate absorbs spurious wake-ups and returns at once for a flag that is already set.
    if (!m_changed.wait_for(lock, timeout, [this] { return m_signalled; })) return false;
    m_signalled = false;
    return true;
}
