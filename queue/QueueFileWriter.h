#pragma once

#include <QList>

#include "queue/QueueRecord.h"

class QIODevice;

// Writes a queue file: the count record with the decimal digits of the row count, then per row
// the address, the comment and the 4-byte schedule time.
class QueueFileWriter {
public:
    // False when a write failed.
    static bool write(QIODevice& device, const QList<QueueRecord>& rows);
};
