#pragma once

#include <QString>

// One row of the queue: the address, its information text, its comment and the moment it is
// scheduled for.
struct QueueRow {
    QString url;
    QString info;
    QString comment;
    qint64 scheduleTime = 0;  // seconds since 1970; 0 = not scheduled
    int typeClass = 0;        // FileTypeClassifier's class of the address

    bool operator==(const QueueRow&) const = default;
};
