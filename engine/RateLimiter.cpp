#include "engine/RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();
// A handle that asked for nothing more keeps what it used and this much room to grow.
constexpr double kHeadroom = 1.25;

double toRate(qint64 limit) { return limit > 0 ? double(limit) : kUnbounded; }

// Max-min fair shares of `total`: no one gets more than it wants, and what one leaves goes in
// equal parts to those that want more.
std::vector<double> fill(double total, const std::vector<double>& wants) {
    std::vector<std::size_t> order(wants.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return wants[a] < wants[b]; });
    std::vector<double> shares(wants.size(), 0);
    double left = total;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const double even = left / double(order.size() - i);
        shares[order[i]] = std::min(wants[order[i]], even);
        if (std::isfinite(left)) left -= shares[order[i]];
    }
    return shares;
}

// Fair shares by demand; what every demand leaves is shared again up to each one's cap, so a
// transfer can grow into it before the next period.
std::vector<double> fairShares(double total, const std::vector<double>& demands,
                               const std::vector<double>& caps) {
    std::vector<double> shares = fill(total, demands);
    if (!std::isfinite(total)) return shares;
    const double used = std::accumulate(shares.begin(), shares.end(), 0.0);
    std::vector<double> room(caps.size());
    for (std::size_t i = 0; i < caps.size(); ++i) room[i] = caps[i] - shares[i];
    const std::vector<double> extra = fill(std::max(0.0, total - used), room);
    for (std::size_t i = 0; i < shares.size(); ++i) shares[i] += extra[i];
    return shares;
}

}  // namespace

RateLimiter::RateLimiter(std::function<Clock::time_point()> now)
    : m_now(std::move(now)), m_lastRefill(m_now()), m_periodStart(m_lastRefill) {}

RateLimiter& RateLimiter::shared() {
    static RateLimiter limiter;
    return limiter;
}

void RateLimiter::setTotal(qint64 bytesPerSecond) {
    std::lock_guard lock(m_mutex);
    bytesPerSecond = std::max<qint64>(bytesPerSecond, kNoLimit);
    if (bytesPerSecond == m_total) return;
    m_total = bytesPerSecond;
    m_dirty = true;
}

qint64 RateLimiter::total() const {
    std::lock_guard lock(m_mutex);
    return m_total;
}

int RateLimiter::addGroup() {
    std::lock_guard lock(m_mutex);
    const int id = m_nextId++;
    m_groups[id] = Group{};
    return id;
}

void RateLimiter::removeGroup(int group) {
    std::lock_guard lock(m_mutex);
    m_groups.erase(group);
    m_dirty = true;
}

void RateLimiter::setGroupLimit(int group, qint64 bytesPerSecond) {
    std::lock_guard lock(m_mutex);
    const auto it = m_groups.find(group);
    if (it == m_groups.end()) return;
    it->second.limit = std::max<qint64>(bytesPerSecond, kNoLimit);
    m_dirty = true;
}

qint64 RateLimiter::groupLimit(int group) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_groups.find(group);
    return it == m_groups.end() ? kNoLimit : it->second.limit;
}

int RateLimiter::addHandle(int group) {
    std::lock_guard lock(m_mutex);
    const int id = m_nextId++;
    Handle h;
    h.group = group;
    m_handles[id] = h;
    m_dirty = true;
    return id;
}

void RateLimiter::removeHandle(int handle) {
    std::lock_guard lock(m_mutex);
    m_handles.erase(handle);
    m_dirty = true;
}

qint64 RateLimiter::allowance(int handle, qint64 wanted) {
    std::lock_guard lock(m_mutex);
    advance(m_now());
    const auto it = m_handles.find(handle);
    if (it == m_handles.end() || it->second.rate < 0) return wanted;
    Handle& h = it->second;
    const qint64 least = std::min<qint64>(wanted, qint64(leastGrant(h.rate)));
    if (h.tokens < double(least)) {
        h.wanted = true;
        return 0;
    }
    const qint64 granted = std::min<qint64>(wanted, qint64(h.tokens));
    if (granted < wanted) h.wanted = true;
    return granted;
}

void RateLimiter::consume(int handle, qint64 bytes) {
    std::lock_guard lock(m_mutex);
    const auto it = m_handles.find(handle);
    if (it == m_handles.end()) return;
    it->second.used += bytes;
    if (it->second.rate >= 0) it->second.tokens -= double(bytes);
}

std::chrono::milliseconds RateLimiter::waitFor(int handle, qint64 wanted) {
    using namespace std::chrono;
    std::lock_guard lock(m_mutex);
    advance(m_now());
    const auto it = m_handles.find(handle);
    if (it == m_handles.end() || it->second.rate < 0) return milliseconds(0);
    const Handle& h = it->second;
    const double least = std::min<double>(double(wanted), leastGrant(h.rate));
    const double missing = least - h.tokens;
    if (missing <= 0) return milliseconds(0);
    const double ms = h.rate > 0 ? std::ceil(missing * 1000 / h.rate) : double(kPeriod.count());
    return std::clamp(milliseconds(qint64(ms)), milliseconds(1), kPeriod);
}

qint64 RateLimiter::share(int handle) {
    std::lock_guard lock(m_mutex);
    advance(m_now());
    const auto it = m_handles.find(handle);
    if (it == m_handles.end() || it->second.rate < 0) return -1;
    return qint64(it->second.rate);
}

// Fills the buckets for the time gone, and shares the limits again when a period is over or
// something changed.
void RateLimiter::advance(Clock::time_point now) {
    const double gone = std::chrono::duration<double>(now - m_lastRefill).count();
    m_lastRefill = now;
    for (auto& [id, h] : m_handles)
        if (h.rate >= 0)
            h.tokens = std::min(h.tokens + h.rate * std::max(gone, 0.0), burst(h.rate));
    const bool periodOver = now - m_periodStart >= kPeriod;
    if (!periodOver && !m_dirty) return;
    rebalance(std::chrono::duration<double>(now - m_periodStart).count(), m_dirty && !periodOver);
    m_periodStart = now;
    m_dirty = false;
}

// What the handle is thought to need: without a limit, unbounded; a handle that asked for
// more than it got, or one whose period was cut short by a change, wants all it can have.
double RateLimiter::demand(const Handle& h, double seconds, bool fresh) const {
    if (fresh || h.wanted || h.rate < 0 || seconds <= 0) return kUnbounded;
    return double(h.used) / seconds * kHeadroom + double(kLeastGrant);
}

void RateLimiter::rebalance(double seconds, bool fresh) {
    std::map<int, std::map<int, double>> demands;  // group, handle, demand
    for (auto& [id, h] : m_handles) {
        demands[h.group][id] = demand(h, seconds, fresh);
        h.used = 0;
        h.wanted = false;
    }
    std::vector<int> groups;
    std::vector<double> groupDemands, groupCaps;
    for (const auto& [group, handles] : demands) {
        const auto g = m_groups.find(group);
        const double cap = toRate(g == m_groups.end() ? kNoLimit : g->second.limit);
        double sum = 0;
        for (const auto& [id, d] : handles) sum += d;
        groups.push_back(group);
        groupDemands.push_back(std::min(sum, cap));
        groupCaps.push_back(cap);
    }
    const std::vector<double> shares = fairShares(toRate(m_total), groupDemands, groupCaps);
    for (std::size_t i = 0; i < groups.size(); ++i) shareGroup(shares[i], demands[groups[i]]);
}

void RateLimiter::shareGroup(double share, const std::map<int, double>& demands) {
    std::vector<double> wants, caps;
    for (const auto& [id, d] : demands) {
        wants.push_back(d);
        caps.push_back(kUnbounded);
    }
    const std::vector<double> shares = fairShares(share, wants, caps);
    std::size_t i = 0;
    for (const auto& [id, d] : demands) {
        Handle& h = m_handles[id];
        const bool wasFree = h.rate < 0;
        h.rate = std::isfinite(shares[i]) ? shares[i] : -1;
        // A handle that comes under a limit starts with a little in hand, not a full bucket.
        if (h.rate >= 0)
            h.tokens = std::min(wasFree ? leastGrant(h.rate) : h.tokens, burst(h.rate));
        ++i;
    }
}

// A bucket holds a period's worth, so a reader that woke late does not lose its share.
double RateLimiter::burst(double rate) {
    return std::max(rate * std::chrono::duration<double>(kPeriod).count(), double(kLeastGrant));
}

double RateLimiter::leastGrant(double rate) { return std::max(rate / 20, double(kLeastGrant)); }
