#pragma once

#include <QString>
#include <memory>

#include "engine/DownloadRecord.h"

// One row of the queue: the address, its information text, its comment and the moment it is
// scheduled for; a row that was under way keeps the record of its local file, shared by the
// copies a save takes (null for every other row).
struct QueueRow {
    QString url;
    QString info;
    QString comment;
    qint64 scheduleTime = 0;  // seconds since 1970; 0 = not scheduled
    int typeClass = 0;        // FileTypeClassifier's class of the address
    std::shared_ptr<const DownloadRecord> record = nullptr;

    bool operator==(const QueueRow&) const = default;
};
