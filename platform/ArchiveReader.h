#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads the string records and 4-byte times of a queue file. Besides the three length forms
// the writer produces, it accepts the wide-character record (0xFF 0xFFFE, a length counting
// 2-byte characters, then UTF-16LE). A record that claims more bytes than the device still
// holds is refused before anything is allocated for it, so a damaged or hostile file never
// costs more memory than its own size.
class ArchiveReader {
public:
    explicit ArchiveReader(QIODevice& device);

    // Each read returns false when the record is cut short or damaged; the value is then
    // unchanged and the device's position is unspecified.
    bool readString(QString& text);
    bool readTime(qint64& seconds);

private:
    bool readLength(quint32& length, bool& wide);
    bool readBytes(qint64 count, QByteArray& bytes);
    // Reads until `count` bytes have come or the device has none left.
    bool readFully(char* data, qint64 count);
    template <typename T>
    bool readNumber(T& value);

    QIODevice& m_device;
    // The device's size, taken once (asking again costs a system call per record); -1 for a
    // sequential device.
    qint64 m_size;
    // The bytes of the last record, kept so that each record does not cost an allocation.
    QByteArray m_bytes;
};
