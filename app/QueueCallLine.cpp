/*
 * Carries calls and counts from other threads to the user-interface thread through a locked deque,
 * with one posted turn for each entry queued. A turn takes the front entry, runs it with the mutex
 * released and then publishes the new row count. While an entry is out of the deque m_busy is
 * above 0, so a count asked meanwhile queues instead of reading an outdated m_rows.
 */
#include "app/QueueCallLine.h"

#include <utility>

QueueCallLine::QueueCallLine(QObject* context, std::function<int()> rows)
    : m_rowSource(std::move(rows)), m_rows(m_rowSource()), m_handOff(context) {}

bool QueueCallLine::submit(Call call) {
    {
        std::lock_guard lock(m_mutex);
        if (m_closed) return false;
        m_calls.push_back({std::move(call), {}});
    }
    // One turn per call: the hand-off's slices keep the user-interface thread's turns short.
    m_handOff.post([this] { runNext(); });
    return true;
}

void QueueCallLine::count(std::function<void(int)> answer) {
    std::unique_lock lock(m_mutex);
    // An empty deque alone is not enough: a call being carried out has left it, but its rows are
    // not in m_rows yet.
    if (m_calls.empty() && m_busy == 0) {
        const int rows = m_rows;
        lock.unlock();
        answer(rows);
        return;
    }
    m_calls.push_back({Call(), std::move(answer)});
    lock.unlock();
    m_handOff.post([this] { runNext(); });
}

void QueueCallLine::publish() {
    const int rows = m_rowSource();
    std::lock_guard lock(m_mutex);
    m_rows = rows;
}

void QueueCallLine::runNext() {
    Entry entry;
    {
        std::lock_guard lock(m_mutex);
        // Entries that an earlier turn or close() took leave their turns empty.
        if (m_calls.empty()) return;
        entry = std::move(m_calls.front());
        m_calls.pop_front();
        ++m_busy;
    }
    if (entry.call) entry.call(Moment::Running);
    const int rows = m_rowSource();
    if (entry.answer) entry.answer(rows);
    // The counts asked behind this call are answered now rather than in later turns.
    std::deque<Entry> counts;
    {
        std::lock_guard lock(m_mutex);
        m_rows = rows;
        // Stops at the first entry with a call, whose rows a later count must include: of count,
        // count, call, count only the first two are answered here.
        while (!m_calls.empty() && !m_calls.front().call) {
            counts.push_back(std::move(m_calls.front()));
            m_calls.pop_front();
        }
        --m_busy;
    }
    for (Entry& count : counts) count.answer(rows);
}

void QueueCallLine::close() {
    std::deque<Entry> waiting;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        // Turns already posted for these entries will find the deque empty and return.
        waiting.swap(m_calls);
        ++m_busy;
    }
    for (Entry& entry : waiting) {
        if (entry.call) entry.call(Moment::Closing);
        if (entry.answer) entry.answer(m_rowSource());
    }
    const int rows = m_rowSource();
    std::lock_guard lock(m_mutex);
    m_rows = rows;
    --m_busy;
}
