#include <gtest/gtest.h>

#include <QObject>
#include <QThread>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "app/QueueCallLine.h"
#include "tests/support/WaitUntil.h"

namespace {

using Moment = QueueCallLine::Moment;

// A queue of `rows` rows, changed only on the test's (the user-interface) thread.
struct LineFixture {
    QObject context;
    int rows = 0;
    QThread* interfaceThread = QThread::currentThread();
    QueueCallLine line{&context, [this] { return rows; }};
};

// What a count answer said and on which thread.
struct Answer {
    std::atomic<int> rows{-1};
    std::atomic<QThread*> thread{nullptr};
    void take(int count) {
        thread = QThread::currentThread();
        rows = count;
    }
};

}  // namespace

TEST(QueueCallLine, CallsFromManyThreadsRunOnTheInterfaceThreadOneAtATimeInTheirOrder) {
    LineFixture f;
    constexpr int kClients = 4;
    constexpr int kCalls = 200;
    std::vector<std::pair<int, int>> ran;  // (client, its call's number)
    std::atomic<int> elsewhere{0};
    std::atomic<bool> inCall{false};
    std::atomic<int> overlapped{0};
    std::vector<std::thread> clients;
    for (int client = 0; client < kClients; ++client) {
        clients.emplace_back([&, client] {
            for (int i = 0; i < kCalls; ++i) {
                EXPECT_TRUE(f.line.submit([&, client, i](Moment moment) {
                    if (QThread::currentThread() != f.interfaceThread) ++elsewhere;
                    if (inCall.exchange(true)) ++overlapped;
                    EXPECT_EQ(moment, Moment::Running);
                    ran.emplace_back(client, i);
                    ++f.rows;
                    inCall = false;
                }));
            }
        });
    }
    for (std::thread& client : clients) client.join();
    ASSERT_TRUE(waitUntil([&] { return ran.size() == size_t(kClients * kCalls); }));
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(overlapped, 0);
    std::vector<int> next(kClients, 0);
    for (const auto& [client, i] : ran) EXPECT_EQ(i, next[size_t(client)]++) << client;
}

// Read-your-writes: a count asked behind a call includes its rows, and a count asked while
// nothing waits is answered at once on the asking thread, however busy the interface thread.
TEST(QueueCallLine, ACountIncludesTheCallsBeforeItAndAnswersAtOnceWhenNoneWaits) {
    LineFixture f;
    Answer behind;
    // The interface thread runs no events while the client asks: it is busy joining.
    std::thread([&] {
        EXPECT_TRUE(f.line.submit([&](Moment) { f.rows += 3; }));
        f.line.count([&](int rows) { behind.take(rows); });
    }).join();
    EXPECT_EQ(behind.rows, -1) << "answered before the call it follows ran";
    ASSERT_TRUE(waitUntil([&] { return behind.rows >= 0; }));
    EXPECT_EQ(behind.rows, 3);
    EXPECT_EQ(behind.thread, f.interfaceThread);

    Answer idle;
    std::thread([&] { f.line.count([&](int rows) { idle.take(rows); }); }).join();
    EXPECT_EQ(idle.rows, 3);
    EXPECT_NE(idle.thread, f.interfaceThread);

    // A change the line did not make counts once published.
    f.rows = 7;
    f.line.publish();
    Answer published;
    std::thread([&] { f.line.count([&](int rows) { published.take(rows); }); }).join();
    EXPECT_EQ(published.rows, 7);
}

TEST(QueueCallLine, ClosingCarriesOutTheWaitingCallsAndTakesNoMore) {
    LineFixture f;
    std::vector<Moment> moments;
    Answer waiting;
    std::thread([&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(f.line.submit([&](Moment moment) {
                moments.push_back(moment);
                ++f.rows;
            }));
        f.line.count([&](int rows) { waiting.take(rows); });
    }).join();

    f.line.close();
    EXPECT_EQ(moments, std::vector<Moment>(3, Moment::Closing));
    EXPECT_EQ(waiting.rows, 3);
    bool ranLate = false;
    std::thread([&] { EXPECT_FALSE(f.line.submit([&](Moment) { ranLate = true; })); }).join();
    Answer after;
    std::thread([&] { f.line.count([&](int rows) { after.take(rows); }); }).join();
    EXPECT_EQ(after.rows, 3);
    // The turns the closed calls had left run nothing twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(moments.size(), 3u);
    EXPECT_FALSE(ranLate);
}
