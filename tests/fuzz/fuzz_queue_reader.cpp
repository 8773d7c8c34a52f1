// libFuzzer target: the queue file reader on arbitrary bytes, from a file and from a pipe.
#include <QBuffer>
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "queue/QueueFileReader.h"
#include "tests/support/PipeDevice.h"

namespace {

// Reads like the open command does and returns the number of complete rows.
qint64 readAll(QIODevice& device) {
    QueueFileReader reader(device);
    int count = 0;
    if (!reader.readCount(count)) return 0;
    qint64 rows = 0;
    QueueRecord row;
    for (int i = 0; i < count && reader.readRow(row); ++i) ++rows;
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    PipeDevice pipe(bytes, 5);
    pipe.open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    const qint64 fromFile = readAll(file);
    const qint64 fromPipe = readAll(pipe);
    // Both ways read the same rows, and every row costs at least six bytes of the input.
    if (fromFile != fromPipe || fromFile * 6 > qint64(size)) std::abort();
    return 0;
}
