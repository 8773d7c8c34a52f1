/*
 * Scans text from its end; a trailing separator yields an empty view.
 */
#include "queue/UrlText.h"

namespace UrlText {

QStringView lastPathSegment(QStringView text) {
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (szPathSeparators.contains(text.at(i))) return text.mid(i + 1);
    }
    return text;
}

}  // namespace UrlText
