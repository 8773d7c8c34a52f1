#pragma once

#include <QString>

namespace UrlText {

// The characters that end a path segment of a URL (both slashes and the colon of a scheme).
inline const QString szPathSeparators = QStringLiteral("/\\:");

// The text after the last separator character, or the whole text when there is none.
QStringView lastPathSegment(QStringView text);

}  // namespace UrlText
