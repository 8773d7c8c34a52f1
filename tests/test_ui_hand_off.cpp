#include <gtest/gtest.h>

#include <QObject>
#include <QThread>
#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "platform/UiHandOff.h"
#include "tests/support/WaitUntil.h"

namespace {

// Runs `work` on a worker thread while this thread turns the event loop, and gives its result.
template <typename Work>
int onWorker(Work work) {
    std::future<int> result = std::async(std::launch::async, work);
    EXPECT_TRUE(waitUntil(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return result.get();
}

}  // namespace

TEST(UiHandOff, AWorkersCallRunsOnTheContextsThreadInOrder) {
    QObject owner;
    UiHandOff handOff(&owner);
    QThread* const uiThread = QThread::currentThread();
    std::vector<int> order;
    const int answer = onWorker([&] {
        handOff.post([&] { order.push_back(1); });
        return handOff.ask(
            [&] {
                order.push_back(2);
                return QThread::currentThread() == uiThread ? 42 : -2;
            },
            -1);
    });
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(UiHandOff, AbandoningWakesAWaitingCallerAndDropsQueuedCalls) {
    QObject owner;
    UiHandOff handOff(&owner);
    std::atomic<bool> ran{false};
    std::promise<void> asked;
    // The event loop does not turn until the hand-off is abandoned, so the call stays queued.
    std::future<int> answer = std::async(std::launch::async, [&] {
        handOff.post([&] { ran = true; });
        asked.set_value();
        return handOff.ask([&] { return ran = true, 1; }, -1);
    });
    asked.get_future().wait();
    handOff.abandon();
    EXPECT_EQ(answer.get(), -1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

// A worker may hold the hand-off longer than its window lives; once abandoned, calling it must
// not reach the window that is gone (under the address sanitizer this was a use after free).
TEST(UiHandOff, AnAbandonedHandOffOutlivingItsOwnerNeverTouchesIt) {
    auto owner = std::make_unique<QObject>();
    auto handOff = std::make_shared<UiHandOff>(owner.get());
    handOff->abandon();
    owner.reset();
    std::atomic<bool> ran{false};
    const int answer = onWorker([&] {
        handOff->post([&] { ran = true; });
        return handOff->ask([&] { return ran = true, 1; }, -1);
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(answer, -1);
    EXPECT_FALSE(ran);
}
