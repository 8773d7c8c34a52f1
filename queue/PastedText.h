#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Cuts pasted text into the items that are tested as addresses.
namespace PastedText {

// Every white-space character ends an item, so the cutting loop always moves on.
inline bool isUrlSeparator(QChar c) { return c.isSpace(); }

// Each item runs up to the first separator. Every line break ends the item before it; the
// text after the last line break gives at most one item, the rest of that last line being
// dropped. Text that starts with a separator gives an empty first item. "\r\n" line ends
// behave like "\n" because the carriage return is a separator.
QStringList cut(const QString& text);

}  // namespace PastedText
