/*
 * Works off a first-in, first-out queue of guarded pointers in timed slices. deleteSoon() starts a
 * zero timer only when the queue was empty; deleteSlice() starts the next one while objects
 * remain.
 */
#include "gui/platform/SlicedDeleter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <deque>

namespace {

// Used on the user-interface thread only.
std::deque<QPointer<QObject>>& waiting() {
    static std::deque<QPointer<QObject>> objects;
    return objects;
}

}  // namespace

void SlicedDeleter::deleteSoon(QObject* object) {
    if (!object) return;
    const bool idle = waiting().empty();
    waiting().emplace_back(object);
    if (idle) QTimer::singleShot(0, QCoreApplication::instance(), &SlicedDeleter::deleteSlice);
}

void SlicedDeleter::deleteSlice() {
    QElapsedTimer slice;
    slice.start();
    // The time is checked between objects, so one slow destructor can overrun the slice.
    while (!waiting().empty() && slice.elapsed() < kSliceMs) {
        QPointer<QObject> next = waiting().front();
        waiting().pop_front();
        delete next.data();
    }
    if (!waiting().empty())
        QTimer::singleShot(0, QCoreApplication::instance(), &SlicedDeleter::deleteSlice);
}
