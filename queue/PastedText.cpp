/*
 * Splits text by walking a view over it, alternately skipping white space and measuring an item,
 * and copies only the items found.
 */
#include "queue/PastedText.h"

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
        rest = rest.mid(leadingSpace(rest));
        const qsizetype length = itemLength(rest);
        // Zero length means only trailing white space was left: " a b " gives "a" and "b", then an
        // empty last pass.
        if (length > 0) items << rest.left(length).toString();
        rest = rest.mid(length);
    }
    return items;
}

}  // namespace PastedText
