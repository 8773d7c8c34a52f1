#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// An event that one party sets and another consumes: a successful wait clears it again, so
// each set() releases exactly one wait. Callable from any thread.
class AutoResetEvent {
public:
    void set();
    // True when the event was set; it is then clear again. Never blocks.
    bool tryWait();
    // Waits up to `timeout` for the event; true when it was set (and is now clear).
    bool waitFor(std::chrono::milliseconds timeout);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled = false;
};
