#pragma once

#include "platform/ArchiveReader.h"
#include "queue/QueueRecord.h"

class QIODevice;

// Reads a queue file: a count record, then per row the address, the comment and the 4-byte
// schedule time. Rows are handed out one at a time, so a damaged file yields every complete
// row before the damage and nothing is reserved for the count it claims.
class QueueFileReader {
public:
    explicit QueueFileReader(QIODevice& device) : m_archive(device) {}

    // The number the count record leads with, read as C's atoi reads it (0 when it holds none);
    // false when the record cannot be read.
    bool readCount(int& count);
    // One whole row; false when any part of it is missing or damaged.
    bool readRow(QueueRecord& row);

private:
    ArchiveReader m_archive;
};
