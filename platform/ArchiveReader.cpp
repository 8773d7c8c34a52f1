/*
 * Decodes little-endian numbers, length-prefixed strings and times from a device, in the order the
 * caller asks for them. Strings go through readLength, which also finds out whether the characters
 * are wide, and then readBytes, which fetches the raw bytes for decoding. A false result can leave
 * the device partway through a record, as nothing is rewound.
 */
#include "platform/ArchiveReader.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr quint8 kLongLength = 0xFF;
constexpr quint16 kWideMarker = 0xFFFE;
constexpr quint16 kLongerLength = 0xFFFF;
// Sequential devices cannot say how much is left; they are read in pieces of this size so
// that memory grows only with the bytes that really arrive.
constexpr qint64 kSequentialChunk = 16 * 1024;

}  // namespace

// A size of -1 marks a sequential device and selects the piecewise path in readBytes.
ArchiveReader::ArchiveReader(QIODevice& device)
    : m_device(device), m_size(device.isSequential() ? -1 : device.size()) {}

bool ArchiveReader::readFully(char* data, qint64 count) {
    qint64 done = 0;
    while (done < count) {
        const qint64 got = m_device.read(data + done, count - done);
        if (got <= 0) return false;
        done += got;
    }
    return true;
}

template <typename T>
bool ArchiveReader::readNumber(T& value) {
    char raw[sizeof(T)];
    if (!readFully(raw, sizeof(T))) return false;
    value = qFromLittleEndian<T>(raw);
    return true;
}

// The length of the next record; `wide` is set when the wide-character marker leads it.
bool ArchiveReader::readLength(quint32& length, bool& wide) {
    quint8 shortLength = 0;
    if (!readNumber(shortLength)) return false;
    if (shortLength != kLongLength) {
        length = shortLength;
        return true;
    }
    // The length widens in steps: 5 is the single byte 05, while 300 is FF 2C 01. A wide string of
    // 5 characters starts FF FE FF 05, the length after the marker being read afresh.
    quint16 mediumLength = 0;
    if (!readNumber(mediumLength)) return false;
    if (mediumLength == kWideMarker) {
        // Refusing a second marker also limits the recursion to one level. The caller must pass
        // `wide` as false.
        if (wide) return false;  // one marker at most
        wide = true;
        return readLength(length, wide);
    }
    if (mediumLength != kLongerLength) {
        length = mediumLength;
        return true;
    }
    return readNumber(length);
}

bool ArchiveReader::readBytes(qint64 count, QByteArray& bytes) {
    if (m_size >= 0) {
        // Checked before the resize, so a corrupt length cannot demand more memory than the device
        // has bytes left.
        if (count > m_size - m_device.pos()) return false;
        bytes.resize(count);
        return readFully(bytes.data(), count);
    }
    bytes.resize(0);
    char piece[kSequentialChunk];
    while (bytes.size() < count) {
        const qint64 got = m_device.read(piece, std::min(kSequentialChunk, count - bytes.size()));
        if (got <= 0) return false;
        bytes.append(piece, got);
    }
    return true;
}

bool ArchiveReader::readString(QString& text) {
    bool wide = false;
    quint32 length = 0;
    if (!readLength(length, wide)) return false;
    QByteArray& bytes = m_bytes;
    // Widened before doubling: a length of 0x80000000 times 2 would wrap to 0 in 32 bits.
    if (!readBytes(wide ? qint64(length) * 2 : qint64(length), bytes)) return false;

    if (!wide) {
        text = QString::fromLocal8Bit(bytes);
        return true;
    }
    QString decoded(qsizetype(length), Qt::Uninitialized);
    for (quint32 i = 0; i < length; ++i)
        decoded[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
    text = decoded;
    return true;
}

bool ArchiveReader::readTime(qint64& seconds) {
    quint32 value = 0;
    if (!readNumber(value)) return false;
    // The unsigned 32-bit value widens without a sign, so 0xFFFFFFFF gives 4294967295 and not -1.
    seconds = value;
    return true;
}
