#include <gtest/gtest.h>

#include "engine/ProgressFigures.h"

namespace {
constexpr qint64 kGiB = 1024LL * 1024 * 1024;
}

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
    EXPECT_EQ(ProgressFigures::rate(7, 2), 24);  // 7 / 2 = 3 bytes per second first
    EXPECT_EQ(ProgressFigures::rate(5000, 0), 0);
    EXPECT_EQ(ProgressFigures::rate(5000, -3), 0);  // clock set back
    EXPECT_EQ(ProgressFigures::rate(3 * kGiB, 1), 3 * kGiB * 8);
}

TEST(ProgressFigures, AfterBlockShowsBarAndTimeLeftOnlyWithLengthAndRate) {
    const struct {
        qint64 received, length, seconds;
        const char* status;
        const char* rate;
        int position;  // -1: not shown
        const char* timeLeft;
    } cases[] = {
        {2048, 4096, 2, "2.0 KiB", "8.0 Kibit/s", 50, "0d 00:00:02"},
        {500, 4096, 0, "500 bytes", "0", -1, nullptr},  // first second: rate 0
        {2048, -1, 2, "2.0 KiB", "8.0 Kibit/s", -1, nullptr},  // no length announced
        {3 * kGiB, 6 * kGiB, 1024, "3072.00 MiB", "24.00 Mibit/s", 50, "0d 00:17:04"},
        {6000, 4096, 1, "5.9 KiB", "46.9 Kibit/s", 100, "0d 00:00:00"},  // more than announced
        {10, 0, 1, "10 bytes", "80", 100, "0d 00:00:00"},  // announced length 0
    };
    const qint64 start = 1'700'000'000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        const auto u = ProgressFigures::afterBlock(c.received, c.length, start, start + c.seconds);
        EXPECT_EQ(u.status, QString::fromUtf8(c.status));
        EXPECT_EQ(u.rate.value_or(QString()), QString::fromUtf8(c.rate));
        EXPECT_EQ(u.position.value_or(-1), c.position);
        EXPECT_EQ(u.timeLeft.has_value(), c.timeLeft != nullptr);
        if (c.timeLeft) {
            EXPECT_EQ(*u.timeLeft, QString::fromUtf8(c.timeLeft));
        }
    }
}

TEST(ProgressFigures, ResumeShowsTheLocalSizeAndItsPosition) {
    auto u = ProgressFigures::atResume(3 * kGiB, 4 * kGiB);
    EXPECT_EQ(u.status, QStringLiteral("3072.00 MiB"));
    EXPECT_EQ(u.position.value_or(-1), 75);
    EXPECT_FALSE(u.rate.has_value());
    EXPECT_FALSE(u.timeLeft.has_value());

    u = ProgressFigures::atResume(700, -1);
    EXPECT_EQ(u.status, QStringLiteral("700 bytes"));
    EXPECT_FALSE(u.position.has_value());
}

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
    EXPECT_EQ(ProgressFigures::elapsedText(1000, 1000 + 3 * 86400 + 1), QStringLiteral("3d 00:00:01"));
    EXPECT_EQ(ProgressFigures::elapsedText(1000, 990), QStringLiteral("0d 00:00:00"));
}
