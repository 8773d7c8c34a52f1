#pragma once

#include <QBuffer>
#include <QByteArray>

#include "queue/QueueFileReader.h"
#include "tests/support/PipeDevice.h"

// The queue file reader on arbitrary bytes, read as a file and as a pipe the way the open
// command reads them. Both ways must read the same rows, and every row costs at least six bytes
// of the input. Shared by the fuzz target and the plain test that replays its seeds.
namespace QueueReaderAgreement {

inline qint64 completeRows(QIODevice& device) {
    QueueFileReader reader(device);
    int count = 0;
    if (!reader.readCount(count)) return 0;
    qint64 rows = 0;
    QueueRecord row;
    for (int i = 0; i < count && reader.readRow(row); ++i) ++rows;
    return rows;
}

inline bool holds(const QByteArray& bytes) {
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    PipeDevice pipe(bytes, 5);
    pipe.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const qint64 fromFile = completeRows(file);
    const qint64 fromPipe = completeRows(pipe);
    return fromFile == fromPipe && fromFile * 6 <= bytes.size();
}

}  // namespace QueueReaderAgreement
