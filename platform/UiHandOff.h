#pragma once

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

// The one way a worker thread hands a call to the user-interface thread, where `context` (the
// owner, a window or view) lives. `ask` waits for the result, `post` does not. Once the owner
// abandons the hand-off (at the latest when the hand-off is destroyed with its owner), no caller
// waits any longer and no call still queued runs, so the owner can join its workers without
// serving their calls. On the user-interface thread `ask` runs the call at once. Hand-offs are
// made on the user-interface thread, after the application object. A hand-off may outlive its
// context (a worker can hold it past its window): it keeps only the context's thread, so a call
// on an abandoned hand-off whose owner is gone never touches the owner.
class UiHandOff {
public:
    explicit UiHandOff(QObject* context);
    ~UiHandOff();

    UiHandOff(const UiHandOff&) = delete;
    UiHandOff& operator=(const UiHandOff&) = delete;

    // Carries out `call` on the context's thread and returns its result, or `fallback` when the
    // hand-off is (or becomes) abandoned before the call has run.
    int ask(std::function<int()> call, int fallback);
    // Queues `call` for the context's thread; it is dropped if the hand-off is abandoned first.
    void post(std::function<void()> call);
    // Wakes every waiting caller and drops every call still queued. Safe from any thread.
    void abandon();
    bool abandoned() const;

private:
    struct Shared;
    bool onContextThread() const;

    QThread* const m_contextThread;
    std::shared_ptr<Shared> m_shared;
};
