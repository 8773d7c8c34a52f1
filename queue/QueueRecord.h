#pragma once

#include <QString>

// What a queue file keeps of one row.
struct QueueRecord {
    QString url;
    QString comment;
    qint64 scheduleTime = 0;  // seconds since 1970; 0 = not scheduled

    bool operator==(const QueueRecord&) const = default;
};
