// The speed limits end to end: downloads from an unlimited local server under SpeedLimit.
// Timings are checked loosely (lower bounds, and an upper bound far from the limited time);
// the limit's accuracy is measured by bench_speed_limit.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "engine/RateLimiter.h"
#include "tests/support/DownloadRunFixture.h"
#include "tests/support/TestHttpServer.h"

namespace {

constexpr qint64 kMiB = 1024 * 1024;

class SpeedLimitTest : public DownloadRunTest {
protected:
    void TearDown() override { RateLimiter::shared().setTotal(RateLimiter::kNoLimit); }

    // Runs the URL on a thread of its own with a host of its own; returns the seconds it took.
    std::thread timedRun(const QString& url, RecordingHost& recorder, double& seconds) {
        return std::thread([this, url, &recorder, &seconds] {
            QElapsedTimer clock;
            clock.start();
            DownloadRun r(recorder, store);
            r.AddItem(url, QString());
            r.run();
            seconds = double(clock.elapsed()) / 1000;
        });
    }

    TestHttpServer server;
};

// 16 MiB at 2048 KiB/s take about 8 s; without the limit this server sends them in well under
// a second. What the receive buffers take in before the reader is held back shortens it a
// little, so only a lower bound is checked.
TEST_F(SpeedLimitTest, TheLimitHoldsOneTransferBack) {
    const QByteArray body = pattern(16 * kMiB);
    server.set(QStringLiteral("/big.bin"), reply(body));
    configure([](AppSettings& s) { s.m_nSpeedLimit = 2048; });
    QElapsedTimer clock;
    clock.start();
    runUrls({server.url(QStringLiteral("/big.bin"))});
    EXPECT_GE(clock.elapsed(), 6500);
    ASSERT_EQ(host.logged.size(), 1u);
    EXPECT_TRUE(local(QStringLiteral("big.bin")) == body);
}

// Two transfers at once share the limit: neither ends in the time it would take alone.
TEST_F(SpeedLimitTest, TwoTransfersShareTheLimit) {
    const QByteArray body = pattern(8 * kMiB);
    server.set(QStringLiteral("/a.bin"), reply(body));
    server.set(QStringLiteral("/b.bin"), reply(body));
    configure([](AppSettings& s) { s.m_nSpeedLimit = 2048; });
    RecordingHost hostA, hostB;
    double secondsA = 0, secondsB = 0;
    std::thread a = timedRun(server.url(QStringLiteral("/a.bin")), hostA, secondsA);
    std::thread b = timedRun(server.url(QStringLiteral("/b.bin")), hostB, secondsB);
    a.join();
    b.join();
    // Alone, each would take about 4 s; shared, both take about 8 s.
    EXPECT_GE(std::min(secondsA, secondsB), 5.5);
    EXPECT_EQ(hostA.logged.size(), 1u);
    EXPECT_EQ(hostB.logged.size(), 1u);
    EXPECT_TRUE(local(QStringLiteral("a.bin")) == body);
    EXPECT_TRUE(local(QStringLiteral("b.bin")) == body);
}

// Lifting the limit mid-way lets the rest come at once: at 256 KiB/s the file would take a
// minute.
TEST_F(SpeedLimitTest, AChangeReachesARunningTransfer) {
    const QByteArray body = pattern(16 * kMiB);
    server.set(QStringLiteral("/big.bin"), reply(body));
    configure([](AppSettings& s) { s.m_nSpeedLimit = 256; });
    QElapsedTimer sinceChange;
    std::atomic<bool> changed = false;
    host.onProgress = [&](const ProgressSample& sample) {
        if (sample.received < 2 * kMiB || changed.exchange(true)) return;
        sinceChange.start();
        configure([](AppSettings& s) { s.m_nSpeedLimit = 0; });
    };
    runUrls({server.url(QStringLiteral("/big.bin"))});
    ASSERT_TRUE(changed);
    EXPECT_LT(sinceChange.elapsed(), 20'000);
    EXPECT_TRUE(local(QStringLiteral("big.bin")) == body);
}

// A download's own limit holds it back under a looser total, and ends with its run.
TEST_F(SpeedLimitTest, ADownloadsOwnLimitAppliesOnTop) {
    const QByteArray body = pattern(4 * kMiB);
    server.set(QStringLiteral("/own.bin"), reply(body));
    configure([](AppSettings& s) { s.m_nSpeedLimit = 100'000; });
    QElapsedTimer clock;
    clock.start();
    runUrls({server.url(QStringLiteral("/own.bin"))}, [](DownloadRun& r) {
        RateLimiter::shared().setGroupLimit(r.limitGroup(), 512 * 1024);
    });
    EXPECT_GE(clock.elapsed(), 4000);
    EXPECT_TRUE(local(QStringLiteral("own.bin")) == body);
}

}  // namespace
