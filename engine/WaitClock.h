#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// The clock a download run waits by: the back-off between attempts and the pause after each
// URL. Production waits in real time on the run's wake-up; tests hand in a clock that jumps
// to the end of every wait, so a back-off of minutes is checked in a moment.
class WaitClock {
public:
    using time_point = std::chrono::steady_clock::time_point;

    virtual ~WaitClock() = default;
    virtual time_point now() const = 0;
    // Waits under `lock` until `end` or until `stopped` holds (checked whenever `wake` is
    // notified); true when it ended because `stopped` held.
    virtual bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                           time_point end, const std::function<bool()>& stopped) = 0;

    // The real steady clock, shared by every run that is given no other.
    static WaitClock& steady();
};
