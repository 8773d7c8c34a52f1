#pragma once

#include <QList>
#include <QString>
#include <functional>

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
    // The same for `count` entries made one at a time by `entryAt`, so no list of them is kept.
    static bool write(QIODevice& device, qsizetype count,
                      const std::function<Entry(qsizetype)>& entryAt);
    // The entries read before the end or the first damage; nothing is reserved for the count
    // the file claims.
    static QList<Entry> read(QIODevice& device);
};
