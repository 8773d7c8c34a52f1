#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

#include "engine/DownloadRecord.h"
#include "queue/QueueRow.h"

// The saved queue's companion for what a queue file cannot hold of its rows: the records of
// their local files (DownloadRecord), by row, and which rows download windows held when the
// state was saved (the last ones), with the download log's size at that moment. JSON, so that
// a record may grow. Each record names its row's address, so a companion that does not match
// the saved queue (a crash between the two writes) gives no row a file that is not its own.
class DownloadRecordsFile {
public:
    struct Saved {
        int rowCount = 0;
        int heldFrom = -1;    // rows from here on were held by windows; -1: none
        qint64 logSize = -1;  // the download log's size then; -1: no log
        struct Row {
            QString url;
            DownloadRecord record;
        };
        QHash<int, Row> records;  // by row
    };
    // A companion larger than this is not read.
    static constexpr qint64 kMaxBytes = 256 * 1024 * 1024;

    // Whether the rows need a companion at all.
    static bool needed(const std::vector<QueueRow>& rows, size_t heldFrom);
    static QByteArray write(const std::vector<QueueRow>& rows, size_t heldFrom, qint64 logSize);
    // What the bytes hold; a damaged companion holds nothing.
    static Saved read(const QByteArray& bytes);
    // The record of `row`, whose address is `url`, when the companion has one for it.
    static std::shared_ptr<const DownloadRecord> recordOf(const Saved& saved, int row,
                                                          const QString& url);
};
