#include "platform/UiHandOff.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <deque>
#include <iterator>
#include <optional>

struct UiHandOff::Shared {
    std::mutex mutex;
    std::condition_variable answered;
    bool abandoned = false;
};

namespace {

// The calls handed to the user-interface thread, in order. A worker appends under the queue's
// lock and wakes the thread through an eventfd; the thread takes them out under the same lock.
// Unlike Qt's queued events, both the lock and the eventfd are visible to the sanitizers, so
// everything a worker did before handing over counts as done before the call runs.
class UiCallQueue {
public:
    struct Entry {
        std::shared_ptr<void> owner;  // keeps the hand-off's state alive while queued
        std::function<bool()> isAbandoned;
        std::function<void()> call;
    };

    // Made on the user-interface thread by the first hand-off.
    static UiCallQueue& instance() {
        static UiCallQueue queue;
        queue.attachToApplication();
        return queue;
    }

    void push(Entry entry) {
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back(std::move(entry));
        }
        const eventfd_t one = 1;
        // A full counter still wakes the reader, so a failed write loses nothing.
        [[maybe_unused]] const int written = eventfd_write(m_wakeFd, one);
    }

private:
    UiCallQueue() : m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

    void attachToApplication() {
        if (m_notifier || !QCoreApplication::instance() || m_wakeFd < 0) return;
        m_notifier =
            new QSocketNotifier(m_wakeFd, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(m_notifier, &QSocketNotifier::activated, [this] { runPending(); });
    }

    // Runs the calls for a few milliseconds (at least one); the rest stay first in line for the
    // next turn of the event loop, so hundreds of windows reporting at once never hold up the
    // thread for long.
    void runPending() {
        eventfd_t count = 0;
        [[maybe_unused]] const int read = eventfd_read(m_wakeFd, &count);
        std::deque<Entry> entries;
        {
            std::lock_guard lock(m_mutex);
            entries.swap(m_entries);
        }
        QElapsedTimer slice;
        slice.start();
        while (!entries.empty() && slice.elapsed() < kSliceMs) {
            Entry entry = std::move(entries.front());
            entries.pop_front();
            if (!entry.isAbandoned()) entry.call();
        }
        if (entries.empty()) return;
        {
            std::lock_guard lock(m_mutex);
            m_entries.insert(m_entries.begin(), std::make_move_iterator(entries.begin()),
                             std::make_move_iterator(entries.end()));
        }
        const eventfd_t one = 1;
        [[maybe_unused]] const int written = eventfd_write(m_wakeFd, one);
    }

    static constexpr qint64 kSliceMs = 8;

    std::mutex m_mutex;
    std::deque<Entry> m_entries;
    const int m_wakeFd;
    QPointer<QSocketNotifier> m_notifier;
};

}  // namespace

UiHandOff::UiHandOff(QObject* context)
    : m_contextThread(context->thread()), m_shared(std::make_shared<Shared>()) {
    UiCallQueue::instance();
}

UiHandOff::~UiHandOff() { abandon(); }

bool UiHandOff::onContextThread() const { return QThread::currentThread() == m_contextThread; }

int UiHandOff::ask(std::function<int()> call, int fallback) {
    if (onContextThread()) return call();
    auto answer = std::make_shared<std::optional<int>>();
    std::shared_ptr<Shared> shared = m_shared;
    {
        std::lock_guard lock(shared->mutex);
        if (shared->abandoned) return fallback;
    }
    post([shared, answer, call = std::move(call)] {
        const int result = call();
        {
            std::lock_guard lock(shared->mutex);
            *answer = result;
        }
        shared->answered.notify_all();
    });
    std::unique_lock lock(shared->mutex);
    shared->answered.wait(lock, [&] { return answer->has_value() || shared->abandoned; });
    return answer->has_value() ? **answer : fallback;
}

void UiHandOff::post(std::function<void()> call) {
    std::shared_ptr<Shared> shared = m_shared;
    UiCallQueue::instance().push({shared,
                                  [shared] {
                                      std::lock_guard lock(shared->mutex);
                                      return shared->abandoned;
                                  },
                                  std::move(call)});
}

void UiHandOff::abandon() {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->abandoned = true;
    }
    m_shared->answered.notify_all();
}

bool UiHandOff::abandoned() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->abandoned;
}
