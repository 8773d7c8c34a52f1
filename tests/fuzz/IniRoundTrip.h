#pragma once

#include <QByteArray>
#include <QString>

#include "platform/IniDocument.h"

// The profile's INI text on arbitrary bytes, two ways. As a file: what is read, written and read
// again is what was read the first time, and writing it again gives the same text. As a table:
// the bytes are cut into sections, entries and values of any UTF-16 code units (each a length
// byte and that many code units); every one the format takes reads back exactly as written.
// Shared by the fuzz target and the plain test that replays its seeds.
namespace IniRoundTrip {

inline bool fileHolds(const QByteArray& bytes) {
    const IniDocument first = IniDocument::parse(QString::fromUtf8(bytes));
    const QString text = first.toText();
    const IniDocument second = IniDocument::parse(text);
    return second == first && second.toText() == text;
}

inline bool tableHolds(const QByteArray& bytes) {
    qsizetype at = 0;
    const auto field = [&bytes, &at]() {
        const qsizetype units = at < bytes.size() ? qsizetype(uchar(bytes[at++])) : 0;
        QString text;
        for (qsizetype i = 0; i < units && at + 1 < bytes.size(); ++i, at += 2)
            text += QChar(char16_t(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8));
        return text;
    };
    IniDocument written;
    while (at < bytes.size()) {
        const QString section = field();
        const QString entry = field();
        const QString value = field();
        if (IniDocument::canHoldSection(section) && IniDocument::canHoldEntry(entry))
            written.setValue(section, entry, value);
    }
    return IniDocument::parse(written.toText()) == written;
}

inline bool holds(const QByteArray& bytes) { return fileHolds(bytes) && tableHolds(bytes); }

}  // namespace IniRoundTrip
