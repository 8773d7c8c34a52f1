#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Cuts pasted text into the items that are tested as addresses.
namespace PastedText {

// Every white-space character ends an item, so the cutting loop always moves on.
inline bool isUrlSeparator(QChar c) { return c.isSpace(); }

// Each item runs from a character that is no separator up to the next separator, on every
// line alike, the last one too: one line may hold several addresses. Separators never make an
// item, so blank lines and runs of spaces give none.
QStringList cut(const QString& text);

}  // namespace PastedText
