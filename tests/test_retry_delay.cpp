/*
 * Checks how long to wait before another try, and how text sent by a server is made fit to show.
 * Jitter and the present moment are passed in as arguments, so the expected waits do not depend on
 * chance or on the clock. Most checks are rows of a table, and a new case is one more row.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "engine/RetryDelay.h"
#include "platform/ServerText.h"

using namespace std::chrono_literals;

// The cap is 60 times the base, and jitter comes after it: attempt 6 would give 64000, is held to
// 60000, and a spread of 1 adds a tenth, 66000. A spread of 5 counts as 1, a negative attempt as
// 0.
TEST(RetryDelay, BackOffDoublesUpToItsCapWithLittleJitter) {
    const struct {
        int failedAttempt;
        double spread;
        std::chrono::milliseconds expected;
    } cases[] = {
        {0, 0, 1000ms},  {1, 0, 2000ms}, {5, 0, 32000ms}, {6, 0, 60000ms}, {40, 0, 60000ms},
        {-3, 0, 1000ms}, {0, -1, 900ms}, {0, 1, 1100ms},  {6, 1, 66000ms}, {2, 5, 4400ms},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetryDelay::backoff(c.failedAttempt, RetryDelay::kBase, c.spread), c.expected)
            << c.failedAttempt << " " << c.spread;
    // Another base scales the whole curve, its cap included.
    EXPECT_EQ(RetryDelay::backoff(3, 10ms, 0), 80ms);
    EXPECT_EQ(RetryDelay::backoff(20, 10ms, 0), 600ms);
}

// A number too long for an integer still means the one-hour limit, and a date gone by means no
// wait. Unusable text gives no value at all.
TEST(RetryDelay, RetryAfterInSecondsOrAsADateUpToAnHour) {
    const QDateTime now(QDate(2026, 12, 20), QTime(10, 0, 0), Qt::UTC);
    const struct {
        const char* value;
        std::optional<std::chrono::seconds> expected;
    } cases[] = {
        {"2", 2s},
        {" 120 ", 120s},
        {"0", 0s},
        {"7200", 3600s},
        {"99999999999999999999", 3600s},
        {"Sun, 20 Dec 2026 10:00:30 GMT", 30s},
        {"Sun, 20 Dec 2026 09:00:00 GMT", 0s},
        {"Mon, 21 Dec 2026 10:00:00 GMT", 3600s},
        {"-5", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetryDelay::retryAfter(c.value, now), c.expected) << c.value;
}

TEST(ServerText, PlainTextWithoutControlsAndCutShort) {
    EXPECT_EQ(ServerText::plain(QStringLiteral("a\tb\x1b[1m\r\nc\r\n\r\n\r\n\r\nd  "), 100),
              QStringLiteral("a b [1m\nc\n\nd"));
    // The ellipsis counts towards the limit of 5, so four letters remain.
    EXPECT_EQ(ServerText::plain(QStringLiteral("abcdefghij"), 5),
              QStringLiteral("abcd") + QChar(0x2026));
    EXPECT_EQ(ServerText::plain(QString::fromUtf8("x\u202Ey\u0085z"), 100),
              QStringLiteral("x y z"));
    // The escaped angle brackets come out as visible text and are not taken for a tag.
    EXPECT_EQ(
        ServerText::fromHtml(QStringLiteral("<html><head><title>T</title><style>p{}</style></head>"
                                            "<body><h1>Not&nbsp;here</h1><!-- hidden -->"
                                            "<p>a &lt;b&gt; &amp; &#65;&#x42;</p></body></html>"),
                             100),
        QStringLiteral("Not here\n\na <b> & AB"));
    EXPECT_TRUE(ServerText::looksLikeHtml(QStringLiteral("  \n<html>")));
    EXPECT_FALSE(ServerText::looksLikeHtml(QStringLiteral("plain <b>")));
}
