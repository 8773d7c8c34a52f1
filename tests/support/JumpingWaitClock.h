#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/WaitClock.h"

// A wait clock whose every wait ends at once, as if its time had passed: the run sees the
// time move by exactly the wait. Each wait is recorded with the tag the test hands in (for
// example how many requests a server had seen), so a test can add up the waits between two
// requests.
class JumpingWaitClock final : public WaitClock {
public:
    struct Wait {
        int tag;
        std::chrono::steady_clock::duration length;
    };

    explicit JumpingWaitClock(std::function<int()> tag = [] { return 0; })
        : m_tag(std::move(tag)) {}

    time_point now() const override {
        std::lock_guard lock(m_mutex);
        return m_now;
    }
    bool waitUntil(std::unique_lock<std::mutex>&, std::condition_variable&, time_point end,
                   const std::function<bool()>& stopped) override {
        if (stopped()) return true;
        std::lock_guard lock(m_mutex);
        if (end > m_now) {
            m_waits.push_back({m_tag(), end - m_now});
            m_now = end;
        }
        return false;
    }

    // The time waited under each tag, in seconds, in the order the tags first came.
    std::vector<double> secondsPerTag() const {
        std::lock_guard lock(m_mutex);
        std::vector<double> totals;
        int last = -1;
        for (const Wait& w : m_waits) {
            if (totals.empty() || w.tag != last) totals.push_back(0);
            totals.back() += std::chrono::duration<double>(w.length).count();
            last = w.tag;
        }
        return totals;
    }
    double secondsInAll() const {
        double sum = 0;
        for (double s : secondsPerTag()) sum += s;
        return sum;
    }

private:
    mutable std::mutex m_mutex;
    std::function<int()> m_tag;
    time_point m_now{};
    std::vector<Wait> m_waits;
};
