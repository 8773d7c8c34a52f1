#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>

// Shares a byte rate among transfers: a limit for the sum of all (the SpeedLimit setting) and
// one per group (a download, which may read over several handles), each on top of the other.
// Every handle draws from a bucket of its own whose rate is its fair share: the limit is cut
// evenly, a group or handle that used less than its share in the last period keeps about what
// it used and leaves the rest to the others. Shares are worked out again every kPeriod and at
// once when a limit, a group or a handle changes. Thread-safe; the clock is a seam.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kPeriod{250};
    // The smallest piece worth waiting for, besides a twentieth of a second at the share.
    static constexpr qint64 kLeastGrant = 1024;
    static constexpr qint64 kNoLimit = 0;

    explicit RateLimiter(std::function<Clock::time_point()> now = &Clock::now);
    // The limiter of all downloads of the process.
    static RateLimiter& shared();

    // Bytes per second for the sum of all handles; kNoLimit for none.
    void setTotal(qint64 bytesPerSecond);
    qint64 total() const;

    int addGroup();
    void removeGroup(int group);
    // Bytes per second for the group's handles together; kNoLimit for none.
    void setGroupLimit(int group, qint64 bytesPerSecond);
    qint64 groupLimit(int group) const;

    int addHandle(int group);
    void removeHandle(int handle);

    // How many of `wanted` bytes the handle may read now: `wanted` without a limit, 0 when it
    // has to wait (waitFor says how long).
    qint64 allowance(int handle, qint64 wanted);
    // The bytes the handle read after an allowance.
    void consume(int handle, qint64 bytes);
    // How long until the handle's next allowance, at most kPeriod.
    std::chrono::milliseconds waitFor(int handle, qint64 wanted);
    // The handle's share in bytes per second; -1 when nothing limits it.
    qint64 share(int handle);

    // A handle taken for the lifetime of the object.
    class Lease {
    public:
        Lease(RateLimiter& limiter, int group)
            : m_limiter(limiter), m_handle(limiter.addHandle(group)) {}
        ~Lease() { m_limiter.removeHandle(m_handle); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        int handle() const { return m_handle; }

    private:
        RateLimiter& m_limiter;
        int m_handle;
    };

private:
    struct Handle {
        int group = 0;
        double rate = -1;  // bytes per second, negative without a limit
        double tokens = 0;
        qint64 used = 0;     // bytes read in this period
        bool wanted = true;  // asked for more than it was allowed in this period
    };
    struct Group {
        qint64 limit = kNoLimit;
    };

    void advance(Clock::time_point now);
    void rebalance(double seconds, bool fresh);
    void shareGroup(double share, const std::map<int, double>& demands);
    double demand(const Handle& h, double seconds, bool fresh) const;
    static double burst(double rate);
    static double leastGrant(double rate);

    std::function<Clock::time_point()> m_now;
    mutable std::mutex m_mutex;
    std::map<int, Handle> m_handles;
    std::map<int, Group> m_groups;
    qint64 m_total = kNoLimit;
    int m_nextId = 1;
    bool m_dirty = true;
    Clock::time_point m_lastRefill;
    Clock::time_point m_periodStart;
};
