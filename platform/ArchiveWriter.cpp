/*
 * Turns texts and times into records on a device. A text is encoded before its prefix is built, so
 * the prefix counts encoded bytes and not characters. Everything passes through one private write
 * step, whose first failure stops all later output.
 */
#include "platform/ArchiveWriter.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr quint8 kLongLength = 0xFF;
constexpr quint16 kLongerLength = 0xFFFF;
constexpr qsizetype kShortLimit = 0xFF;
constexpr qsizetype kMediumLimit = 0xFFFE;

// The length prefix for a text of `size` bytes.
QByteArray lengthPrefix(qsizetype size) {
    QByteArray prefix;
    // 254 fits the single byte 0xFE, while 255 becomes 0xFF 0xFF 0x00, because a first byte of
    // 0xFF announces a longer form.
    if (size < kShortLimit) {
        prefix.append(char(size));
        return prefix;
    }
    prefix.append(char(kLongLength));
    char word[2];
    // 0xFFFE itself already takes the four-byte form: as a word after 0xFF it would mark a
    // wide-character record.
    if (size < kMediumLimit) {
        qToLittleEndian(quint16(size), word);
        prefix.append(word, 2);
        return prefix;
    }
    qToLittleEndian(kLongerLength, word);
    prefix.append(word, 2);
    char dword[4];
    qToLittleEndian(quint32(size), dword);
    prefix.append(dword, 4);
    return prefix;
}

}  // namespace

void ArchiveWriter::writeString(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    const QByteArray prefix = lengthPrefix(bytes.size());
    write(prefix.constData(), prefix.size());
    write(bytes.constData(), bytes.size());
}

void ArchiveWriter::writeTime(qint64 seconds) {
    const qint64 clamped = std::clamp<qint64>(seconds, 0, 0xFFFFFFFF);
    char dword[4];
    qToLittleEndian(quint32(clamped), dword);
    write(dword, 4);
}

void ArchiveWriter::write(const char* data, qint64 size) {
    if (!m_ok || size == 0) return;
    // A short write counts as a failure too, since the records after it would no longer line up.
    if (m_device.write(data, size) != size) m_ok = false;
}
