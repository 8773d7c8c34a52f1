/*
 * Checks the arithmetic and texts behind the progress display: rates in bits per second, bar
 * position in percent, time left, and formatted sizes and spans. Times are passed in as whole
 * seconds, so no test depends on the clock. Figures that cannot be known are empty optionals,
 * which the tables write as -1.
 */
#include <gtest/gtest.h>

#include "engine/ProgressFigures.h"

namespace {
// The LL makes the product 64-bit, which multiples such as 3 * kGiB need.
constexpr qint64 kGiB = 1024LL * 1024 * 1024;
}

// KiB starts at 1024, but MiB starts at 1000 KiB, not 1024: 1024000 / 1048576 gives 0.98, while
// one less still reads 1000.0 KiB. MiB is the largest unit, so 3 GiB shows as 3072.00 MiB.
TEST(ProgressFigures, UnitTextsSwitchAtTheirThresholds) {
    const struct {
        qint64 value;
        const char* bytes;
        const char* rate;
    } cases[] = {
        {0, "0 bytes", "0"},
        {1023, "1023 bytes", "1023"},
        {1024, "1.0 KiB", "1.0 Kibit/s"},
        {1023999, "1000.0 KiB", "1000.0 Kibit/s"},
        {1024000, "0.98 MiB", "0.98 Mibit/s"},
        {3 * kGiB, "3072.00 MiB", "3072.00 Mibit/s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgressFigures::byteCountText(c.value), QString::fromUtf8(c.bytes)) << c.value;
        EXPECT_EQ(ProgressFigures::rateText(c.value), QString::fromUtf8(c.rate)) << c.value;
    }
}

TEST(ProgressFigures, RateDividesFirstAndIsZeroWithoutTime) {
    EXPECT_EQ(ProgressFigures::rate(2048, 2), 8192);
    // Then 3 * 8 = 24 bits; multiplying first would give 56 / 2 = 28.
    EXPECT_EQ(ProgressFigures::rate(7, 2), 24);  // 7 / 2 = 3 bytes per second first
    EXPECT_EQ(ProgressFigures::rate(5000, 0), 0);
    EXPECT_EQ(ProgressFigures::rate(5000, -3), 0);  // clock set back
    // About 25.8 billion, beyond 32 bits.
    EXPECT_EQ(ProgressFigures::rate(3 * kGiB, 1), 3 * kGiB * 8);
}

// In the resume row 100 MiB came in 100 s, so 1 MiB/s or 8 Mibit/s. The position counts the whole
// file, 2148 of 3072 MiB, cut down to 69, and the 924 MiB still to come take 924 s. Surplus bytes
// are capped at 100 with no time left.
TEST(ProgressFigures, AfterBlockGivesBarAndTimeLeftOnlyWithLengthAndRate) {
    const struct {
        qint64 received, resumedFrom, length, seconds;
        qint64 rate;
        int position;        // -1: not given
        qint64 secondsLeft;  // -1: not given
    } cases[] = {
        {2048, 0, 4096, 2, 8192, 50, 2},
        {500, 0, 4096, 0, 0, -1, -1},    // first second: rate 0
        {2048, 0, -1, 2, 8192, -1, -1},  // no length announced
        {3 * kGiB, 0, 6 * kGiB, 1024, 3 * kGiB / 128, 50, 1024},
        {6000, 0, 4096, 1, 48000, 100, 0},  // more than announced
        {10, 0, 0, 1, 80, 100, 0},          // announced length 0
        // A resume: only the bytes of this attempt count toward the rate.
        {2 * kGiB + 100 * 1024 * 1024, 2 * kGiB, 3 * kGiB, 100, 8 * 1024 * 1024, 69, 924},
    };
    // The expected figures depend on the seconds added to this, not on its value.
    const qint64 start = 1'700'000'000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        const ProgressSample s = ProgressFigures::afterBlock(
            {c.received, c.resumedFrom, c.length, start}, start + c.seconds);
        EXPECT_EQ(s.received, c.received);
        EXPECT_EQ(s.contentLength, c.length);
        // No row expects -1 here, so the rate must be present even when it is 0.
        EXPECT_EQ(s.rate.value_or(-1), c.rate);
        EXPECT_EQ(s.position.value_or(-1), c.position);
        EXPECT_EQ(s.secondsLeft.value_or(-1), c.secondsLeft);
    }
}

TEST(ProgressFigures, AnEndWithinTheFirstSecondStillGivesTheFinalFigures) {
    const qint64 start = 1'700'000'000;
    ProgressSample s = ProgressFigures::atEnd({4096, 0, 4096, start}, start);
    EXPECT_EQ(s.position.value_or(-1), 100);
    // Start and end are equal, yet the rate is 4096 * 8: atEnd counts zero seconds as one, where
    // afterBlock would give 0.
    EXPECT_EQ(s.rate.value_or(-1), 4096 * 8);
    EXPECT_EQ(s.secondsLeft.value_or(-1), 0);
    // A resume that found the file whole brought no bytes: still complete, rate 0.
    s = ProgressFigures::atEnd({4096, 4096, 4096, start}, start + 5);
    EXPECT_EQ(s.position.value_or(-1), 100);
    EXPECT_EQ(s.rate.value_or(-1), 0);
    // Without a length there is no bar.
    s = ProgressFigures::atEnd({4096, 0, -1, start}, start + 2);
    EXPECT_FALSE(s.position.has_value());
    // 4096 / 2 = 2048 bytes per second, times 8.
    EXPECT_EQ(s.rate.value_or(-1), 4096 * 4);
}

// Before any new byte arrives the bar can already stand at 3 of 4 GiB, or 75, but there is nothing
// yet to work out a rate or time left from.
TEST(ProgressFigures, ResumeGivesTheLocalSizeAndItsPosition) {
    ProgressSample s = ProgressFigures::atResume(3 * kGiB, 4 * kGiB);
    EXPECT_EQ(s.received, 3 * kGiB);
    EXPECT_EQ(s.position.value_or(-1), 75);
    EXPECT_FALSE(s.rate.has_value());
    EXPECT_FALSE(s.secondsLeft.has_value());

    s = ProgressFigures::atResume(700, -1);
    EXPECT_EQ(s.received, 700);
    EXPECT_FALSE(s.position.has_value());
}

TEST(ProgressFigures, StatusLineShowsTheTotalWhenKnown) {
    EXPECT_EQ(ProgressFigures::receivedText(2048, -1), QStringLiteral("2.0 KiB"));
    EXPECT_EQ(ProgressFigures::receivedText(2048, 3 * kGiB),
              QStringLiteral("2.0 KiB of 3072.00 MiB"));
}

// Hours, minutes and seconds are padded to two digits, days are not and may grow to 1000 or more.
// Negative spans count as zero, %% gives one percent sign, and an unknown code or a lone % at the
// end is kept as written.
TEST(ProgressFigures, TimeSpanFormatter) {
    const struct {
        qint64 seconds;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0, "%D %H:%M:%S", "0 00:00:00"},
        {59, "%H:%M:%S", "00:00:59"},
        {3600 + 61, "%H:%M:%S", "01:01:01"},
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, "%Dd %H:%M:%S", "2d 03:04:05"},
        {1000LL * 86400, "%D", "1000"},
        {-5, "%H:%M:%S", "00:00:00"},
        {7, "100%% %S %X end%", "100% 07 %X end%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressFigures::formatTimeSpan(c.seconds, QString::fromUtf8(c.pattern)),
                  QString::fromUtf8(c.text))
            << c.seconds << " " << c.pattern;
    EXPECT_EQ(ProgressFigures::elapsedText(1000, 1000 + 3 * 86400 + 1),
              QStringLiteral("3d 00:00:01"));
    // An end before the start, as after a clock change, shows zero rather than a negative time.
    EXPECT_EQ(ProgressFigures::elapsedText(1000, 990), QStringLiteral("0d 00:00:00"));
}
