/*
 * Moves a view along the text, taking the run before the next separator as an item and skipping
 * white space only while a line break still lies ahead.
 */
#include "queue/PastedText.h"

#include "res/IntakeStrings.h"

namespace PastedText {

namespace {

qsizetype itemLength(QStringView text) {
    qsizetype length = 0;
    while (length < text.size() && !isUrlSeparator(text[length])) ++length;
    return length;
}

qsizetype leadingSpace(QStringView text) {
    qsizetype length = 0;
    while (length < text.size() && text[length].isSpace()) ++length;
    return length;
}

}  // namespace

QStringList cut(const QString& text) {
    QStringList items;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype length = itemLength(rest);
        items << rest.left(length).toString();
        rest = rest.mid(length);
        // Text after the last line break yields one item at most: "a b\nc d" gives a, b and c,
        // while d is dropped.
        if (!rest.contains(Strings::szLineBreak)) break;
        rest = rest.mid(leadingSpace(rest));
    }
    return items;
}

}  // namespace PastedText
