#pragma once

#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// The transfers under way over all download windows, held to MaxRunning at once. A run takes a
// slot before it connects and gives it back when the attempt ends; runs that find every slot
// taken wait in the order they asked. Used from the worker threads; one per process.
class TransferSlots {
public:
    static TransferSlots& shared();

    // What a waiting run asks for: the limit in force (0 or less: none), whether it should stop
    // waiting (a cancel), and a call made once when it has to wait.
    struct Request {
        std::function<int()> limit;
        std::function<bool()> stop;
        std::function<void()> waiting;
    };

    // Takes a slot, waiting while the limit is reached; false when `stop` ended the wait.
    bool acquire(const Request& request);
    void release();
    // Wakes every waiting run, so one that was cancelled sees it at once.
    void wakeAll();
    int held() const;

    // A slot taken on construction, given back on destruction.
    class Held {
    public:
        explicit Held(const Request& request) : m_held(TransferSlots::shared().acquire(request)) {}
        ~Held() {
            if (m_held) TransferSlots::shared().release();
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        bool held() const { return m_held; }

    private:
        bool m_held;
    };

    // How often a waiting run reads the limit again (it may have been raised meanwhile).
    static constexpr int kRecheckMs = 500;

private:
    bool free(int limit, quint64 ticket) const;
    void changed();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_held = 0;
    quint64 m_nextTicket = 0;
    quint64 m_generation = 0;
    std::deque<quint64> m_waiting;  // tickets in the order the runs asked
};
