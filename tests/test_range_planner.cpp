#include <gtest/gtest.h>

#include <QVector>

#include "engine/RangePlanner.h"

namespace {
constexpr qint64 kMiB = 1024 * 1024;
using Span = RangePlanner::Span;

// Takes every range there is and writes each whole, as the connections would.
qint64 fetchAll(RangePlanner& plan) {
    qint64 fetched = 0;
    while (std::optional<RangePlanner::Assignment> a = plan.take()) {
        plan.advance(a->id, plan.endOf(a->id));
        fetched += a->span.size();
        plan.release(a->id);
    }
    return fetched;
}
}  // namespace

// The first ranges cut the missing bytes into about equal pieces on aligned offsets, and
// together cover exactly what is missing.
TEST(RangePlanner, FirstRangesCoverTheMissingBytesInAlignedPieces) {
    const struct {
        const char* what;
        qint64 length;
        int connections;
        QVector<Span> written;
        int pieces;
    } cases[] = {
        {"fresh file, eight connections", 64 * kMiB, 8, {}, 8},
        {"odd length", 64 * kMiB + 12345, 8, {}, 8},
        {"one connection", 64 * kMiB, 1, {}, 1},
        {"a written prefix", 64 * kMiB, 4, {{0, 16 * kMiB}}, 4},
        {"written ranges with gaps", 64 * kMiB, 2, {{0, 8 * kMiB}, {40 * kMiB, 48 * kMiB}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RangePlanner plan(c.length, c.connections, c.written);
        QVector<Span> taken;
        for (int i = 0; i < c.pieces; ++i) {
            const std::optional<RangePlanner::Assignment> a = plan.take();
            ASSERT_TRUE(a);
            taken.push_back(a->span);
            if (a->span.end != c.length) {
                EXPECT_EQ(a->span.end % RangePlanner::kAlignBytes, 0);
            }
        }
        qint64 written = 0;
        for (const Span& w : c.written) written += w.size();
        qint64 covered = 0;
        for (const Span& s : taken) covered += s.size();
        EXPECT_EQ(covered, c.length - written);
        for (int i = 1; i < taken.size(); ++i) EXPECT_LE(taken[i - 1].end, taken[i].begin);
        EXPECT_EQ(plan.written(), c.written);
    }
}

// An idle connection takes the upper half of the largest range left; the halved range's
// connection stops at the half; ranges too small to halve are left alone.
TEST(RangePlanner, AnIdleConnectionTakesHalfOfTheLargestRange) {
    RangePlanner plan(32 * kMiB, 2);
    const auto a = plan.take(), b = plan.take();
    ASSERT_TRUE(a && b);
    plan.advance(a->id, a->span.end);  // the first is done
    plan.release(a->id);
    plan.advance(b->id, b->span.begin + 2 * kMiB);
    const auto c = plan.take();
    ASSERT_TRUE(c);
    const qint64 left = b->span.end - (b->span.begin + 2 * kMiB);
    EXPECT_EQ(c->span.end, b->span.end);
    EXPECT_EQ(plan.endOf(b->id), c->span.begin);
    EXPECT_NEAR(double(c->span.size()), double(left) / 2, double(RangePlanner::kAlignBytes));

    RangePlanner small(3 * kMiB, 1);
    const auto only = small.take();
    ASSERT_TRUE(only);
    small.advance(only->id, only->span.end - RangePlanner::kSmallestHalf);
    EXPECT_FALSE(small.take());
}

// A connection that fails gives back what it did not write; the written bytes are never
// handed out again, and everything ends written exactly once.
TEST(RangePlanner, AFailedRangeIsTakenAgainFromWhereItStopped) {
    RangePlanner plan(20 * kMiB, 4);
    const auto a = plan.take();
    ASSERT_TRUE(a);
    plan.advance(a->id, a->span.begin + kMiB);
    plan.release(a->id);
    EXPECT_EQ(plan.firstGap(), kMiB);
    EXPECT_EQ(plan.written(), (QVector<Span>{{0, kMiB}}));
    EXPECT_EQ(fetchAll(plan), 19 * kMiB);
    EXPECT_TRUE(plan.done());
    EXPECT_EQ(plan.writtenBytes(), 20 * kMiB);
    EXPECT_EQ(plan.firstGap(), 20 * kMiB);
}
