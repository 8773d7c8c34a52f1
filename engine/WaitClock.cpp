/*
 * Puts the real steady clock behind the wait interface: a wait sleeps on the caller's condition
 * variable until the end time or until the predicate holds.
 */
#include "engine/WaitClock.h"

namespace {

class SteadyWaitClock final : public WaitClock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                   time_point end, const std::function<bool()>& stopped) override {
        return wake.wait_until(lock, end, stopped);
    }
};

}  // namespace

WaitClock& WaitClock::steady() {
    static SteadyWaitClock clock;
    return clock;
}
