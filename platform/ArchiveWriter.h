#pragma once

#include <QString>

class QIODevice;

// Writes the string records and 4-byte times of a queue file. A text is stored as the bytes of
// the locale's encoding (UTF-8), after a length that counts those bytes: one byte below 255,
// 0xFF and two bytes below 0xFFFE, otherwise 0xFF 0xFFFF and four bytes. Numbers are
// little-endian.
class ArchiveWriter {
public:
    explicit ArchiveWriter(QIODevice& device) : m_device(device) {}

    void writeString(const QString& text);
    // Seconds since 1970 as an unsigned 32-bit number; moments outside 1970 to 2106 are
    // clamped to that range.
    void writeTime(qint64 seconds);

    // False once any write has failed.
    bool ok() const { return m_ok; }

private:
    void write(const char* data, qint64 size);

    QIODevice& m_device;
    bool m_ok = true;
};
