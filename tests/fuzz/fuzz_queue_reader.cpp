// libFuzzer target: the queue file reader on arbitrary bytes, from a file and from a pipe.
#include <QBuffer>
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "queue/QueueFileReader.h"

namespace {

// Hands out its bytes as a pipe does: sequential, in small pieces.
class PipeDevice : public QIODevice {
public:
    explicit PipeDevice(const QByteArray& data) : m_data(data) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 piece = std::min<qint64>({maxSize, m_data.size() - m_offset, 5});
        std::memcpy(data, m_data.constData() + m_offset, piece);
        m_offset += piece;
        return piece;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& m_data;
    qint64 m_offset = 0;
};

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
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    PipeDevice pipe(bytes);
    pipe.open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    const qint64 fromFile = readAll(file);
    const qint64 fromPipe = readAll(pipe);
    // Both ways read the same rows, and every row costs at least six bytes of the input.
    if (fromFile != fromPipe || fromFile * 6 > qint64(size)) std::abort();
    return 0;
}
