#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <chrono>

// Runs the event loop until `done` holds and tells whether it did; the generous limit only
// keeps a broken case from hanging the suite.
template <typename Predicate>
bool waitUntil(Predicate done) {
    using namespace std::chrono_literals;
    QDeadlineTimer deadline(10s);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::yieldCurrentThread();
    }
    return true;
}
