#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <type_traits>
#include <utility>

// Carries out a call on the thread of `context` (the user-interface thread for widgets) and
// returns its result. On that thread already, the call runs directly. From another thread the
// caller waits until the call has been carried out, so the waiting thread must never be one the
// user-interface thread is itself waiting for.
template <typename F>
auto callOnThreadOf(QObject* context, F&& call) -> std::invoke_result_t<F> {
    using Result = std::invoke_result_t<F>;
    if (QThread::currentThread() == context->thread()) return call();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(context, std::forward<F>(call), Qt::BlockingQueuedConnection);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            context, [&result, &call] { result = call(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

// Hands a call to the thread of `context` without waiting for it.
template <typename F>
void postToThreadOf(QObject* context, F&& call) {
    QMetaObject::invokeMethod(context, std::forward<F>(call), Qt::QueuedConnection);
}
