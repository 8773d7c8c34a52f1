#include <gtest/gtest.h>

#include <vector>

#include "engine/RateLimiter.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// A limiter on a clock the test moves, with readers that take all they are allowed.
class RateLimiterTest : public ::testing::Test {
protected:
    RateLimiter limiter{[this] { return now; }};
    RateLimiter::Clock::time_point now{};

    // Lets every handle read as much as it may, each at most `appetite[i]` bytes per step of
    // 10 ms, for `span`; returns the bytes each read.
    std::vector<qint64> drive(const std::vector<int>& handles, milliseconds span,
                              const std::vector<qint64>& appetite = {}) {
        std::vector<qint64> read(handles.size(), 0);
        for (milliseconds t = 0ms; t < span; t += 10ms) {
            now += 10ms;
            for (std::size_t i = 0; i < handles.size(); ++i) {
                const qint64 wanted = appetite.empty() ? 1 << 20 : appetite[i];
                const qint64 n = limiter.allowance(handles[i], wanted);
                limiter.consume(handles[i], n);
                read[i] += n;
            }
        }
        return read;
    }
};

TEST_F(RateLimiterTest, WithoutLimitsEveryWishIsGranted) {
    const int h = limiter.addHandle(limiter.addGroup());
    EXPECT_EQ(limiter.allowance(h, 123456), 123456);
    EXPECT_EQ(limiter.share(h), -1);
    EXPECT_EQ(limiter.waitFor(h, 1000).count(), 0);
}

TEST_F(RateLimiterTest, TheTotalHoldsOverTime) {
    limiter.setTotal(100'000);
    const int h = limiter.addHandle(limiter.addGroup());
    const qint64 read = drive({h}, 10s)[0];
    EXPECT_LE(read, 100'000 * 10 + 30'000);
    EXPECT_GE(read, 100'000 * 10 * 95 / 100);
}

// Two hungry transfers split the total evenly; one that needs little leaves the rest.
TEST_F(RateLimiterTest, SharesAreFairAndLeftoversGoToOthers) {
    limiter.setTotal(200'000);
    const int a = limiter.addHandle(limiter.addGroup());
    const int b = limiter.addHandle(limiter.addGroup());
    std::vector<qint64> even = drive({a, b}, 10s);
    EXPECT_NEAR(double(even[0]), 1'000'000, 60'000);
    EXPECT_NEAR(double(even[1]), 1'000'000, 60'000);

    // b reads 200 bytes per 10 ms (20 kB/s): a gets about 180 kB/s.
    drive({a, b}, 1s, {1 << 20, 200});
    const std::vector<qint64> uneven = drive({a, b}, 10s, {1 << 20, 200});
    EXPECT_NEAR(double(uneven[1]), 200'000, 10'000);
    EXPECT_GE(uneven[0], 1'700'000);
    EXPECT_LE(uneven[0] + uneven[1], 2'000'000 + 60'000);
}

// A download's own limit holds on top of the total, over all of its handles, and what it
// leaves goes to the other download.
TEST_F(RateLimiterTest, AGroupLimitCoversAllItsHandles) {
    limiter.setTotal(300'000);
    const int slow = limiter.addGroup();
    limiter.setGroupLimit(slow, 50'000);
    const int s1 = limiter.addHandle(slow);
    const int s2 = limiter.addHandle(slow);
    const int other = limiter.addHandle(limiter.addGroup());
    drive({s1, s2, other}, 1s);
    const std::vector<qint64> read = drive({s1, s2, other}, 10s);
    EXPECT_LE(read[0] + read[1], 500'000 + 20'000);
    EXPECT_GE(read[0] + read[1], 450'000);
    EXPECT_NEAR(double(read[0]), double(read[1]), 30'000);
    EXPECT_GE(read[2], 2'400'000);
}

TEST_F(RateLimiterTest, AGroupLimitAloneLimits) {
    const int g = limiter.addGroup();
    limiter.setGroupLimit(g, 10'000);
    const int h = limiter.addHandle(g);
    EXPECT_NEAR(double(drive({h}, 10s)[0]), 100'000, 5'000);
}

// A change reaches a handle that is reading at its next allowance, well within a second.
TEST_F(RateLimiterTest, AChangeAppliesAtOnce) {
    limiter.setTotal(100'000);
    const int h = limiter.addHandle(limiter.addGroup());
    drive({h}, 2s);
    limiter.setTotal(400'000);
    drive({h}, 300ms);
    EXPECT_NEAR(double(limiter.share(h)), 400'000, 1);
    EXPECT_NEAR(double(drive({h}, 1s)[0]), 400'000, 40'000);
    limiter.setTotal(RateLimiter::kNoLimit);
    EXPECT_EQ(limiter.allowance(h, 999'999), 999'999);
}

// A handle that goes leaves its share to the rest at once; one that comes gets its part.
TEST_F(RateLimiterTest, HandlesComingAndGoingAreRebalanced) {
    limiter.setTotal(100'000);
    const int g = limiter.addGroup();
    const int a = limiter.addHandle(g);
    int b = limiter.addHandle(limiter.addGroup());
    drive({a, b}, 1s);
    EXPECT_NEAR(double(limiter.share(a)), 50'000, 2'000);
    limiter.removeHandle(b);
    EXPECT_NEAR(double(limiter.share(a)), 100'000, 1);
    b = limiter.addHandle(limiter.addGroup());
    EXPECT_NEAR(double(limiter.share(b)), 50'000, 1);
}

TEST_F(RateLimiterTest, TheWaitCoversWhatIsMissingButNoMoreThanAPeriod) {
    limiter.setTotal(20'000);
    const int h = limiter.addHandle(limiter.addGroup());
    limiter.consume(h, limiter.allowance(h, 1 << 20));
    EXPECT_EQ(limiter.allowance(h, 1 << 20), 0);
    const milliseconds wait = limiter.waitFor(h, 1 << 20);
    EXPECT_GE(wait, 40ms);
    EXPECT_LE(wait, RateLimiter::kPeriod);
    now += wait;
    EXPECT_GT(limiter.allowance(h, 1 << 20), 0);
}

}  // namespace
