#pragma once

#include <QList>
#include <functional>

#include "queue/QueueRecord.h"
#include "queue/QueueRow.h"

class QIODevice;

// Writes a queue file: the count record with the decimal digits of the row count, then per row
// the address, the comment and the 4-byte schedule time.
class QueueFileWriter {
public:
    // False when a write failed.
    static bool write(QIODevice& device, const QList<QueueRecord>& rows);
    // The same for `count` rows made one at a time by `recordAt`, so no list of them is kept.
    static bool write(QIODevice& device, qsizetype count,
                      const std::function<QueueRecord(qsizetype)>& recordAt);
    // What the file keeps of a row: a schedule time only for a row that counts as scheduled.
    static QueueRecord recordOf(const QueueRow& row);
};
