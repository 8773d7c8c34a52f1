#pragma once

#include <QList>
#include <QString>

class QIODevice;

// The companion of the saved queue that keeps what a queue file cannot: each row's information
// text. It holds the count record of a queue file, then per row the address and the text, in
// the same string records. The address ties a text to its row, so a companion that does not
// match the saved queue (a crash between the two writes) only loses texts, never rows.
class QueueInfoFile {
public:
    struct Entry {
        QString url;
        QString info;
    };

    // False when a write failed.
    static bool write(QIODevice& device, const QList<Entry>& entries);
    // The entries read before the end or the first damage; nothing is reserved for the count
    // the file claims.
    static QList<Entry> read(QIODevice& device);
};
