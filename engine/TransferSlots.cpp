#include "engine/TransferSlots.h"

#include <algorithm>
#include <chrono>

TransferSlots& TransferSlots::shared() {
    static TransferSlots slots;
    return slots;
}

// A slot is free for the first in line while fewer than the limit are held.
bool TransferSlots::free(int limit, quint64 ticket) const {
    return (limit <= 0 || m_held < limit) && !m_waiting.empty() && m_waiting.front() == ticket;
}

bool TransferSlots::acquire(const Request& request) {
    std::unique_lock lock(m_mutex);
    const quint64 ticket = m_nextTicket++;
    m_waiting.push_back(ticket);
    bool toldWaiting = false;
    for (;;) {
        // The stop and the limit are asked outside the lock: they read the run and the settings.
        // A change meanwhile is seen by its generation, so no wake-up is lost.
        const quint64 seen = m_generation;
        lock.unlock();
        const bool stop = request.stop && request.stop();
        const int limit = request.limit ? request.limit() : 0;
        lock.lock();
        if (stop) break;
        if (free(limit, ticket)) {
            m_waiting.pop_front();
            ++m_held;
            // The next in line may find a slot too.
            changed();
            return true;
        }
        if (!toldWaiting && request.waiting) {
            toldWaiting = true;
            lock.unlock();
            request.waiting();
            lock.lock();
            continue;
        }
        m_changed.wait_for(lock, std::chrono::milliseconds(kRecheckMs),
                           [&] { return m_generation != seen; });
    }
    m_waiting.erase(std::find(m_waiting.begin(), m_waiting.end(), ticket));
    changed();
    return false;
}

void TransferSlots::release() {
    std::lock_guard lock(m_mutex);
    --m_held;
    changed();
}

void TransferSlots::wakeAll() {
    std::lock_guard lock(m_mutex);
    changed();
}

// Under the lock.
void TransferSlots::changed() {
    ++m_generation;
    m_changed.notify_all();
}

int TransferSlots::held() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}
