#pragma once

#include <QString>

// Chooses the name of a download's local file: readable (decoded, without the query) and safe
// (one name inside the download folder, no control characters, within the file system's limit).
// Pure functions, safe on any thread.
class LocalFileNamer {
public:
    // Values of the existing-file setting (m_nExistingFile); any other value writes over.
    enum Policy { NewName = 1, Resume = 2 };

    // The longest name most Linux file systems take, in bytes; the default limit.
    static constexpr int kNameMaxBytes = 255;

    // The name for a URL from its object (path with query) and host: the last path segment
    // without query or fragment, percent-decoded where that gives UTF-8, then cleaned and cut to
    // maxBytes. A path that ends in "/" gives host + "_index.html".
    static QString fileNameFromUrl(const QString& object, const QString& host,
                                   int maxBytes = kNameMaxBytes);

    // A name suggested by the server (already decoded): only what follows its last "/" or "\",
    // cleaned and cut. Empty when nothing usable is left.
    static QString suggestedName(const QString& name, int maxBytes = kNameMaxBytes);

    // The name without "/", NUL and other control characters (each becomes "_"), without
    // leading dots and surrounding white space. "download" when nothing is left.
    static QString cleanName(const QString& name);

    // The name cut to at most maxBytes bytes of UTF-8, its extension kept.
    static QString fitName(const QString& name, int maxBytes);

    // The counter's name: "1_" + name, "2_" + name, ..., cut to maxBytes, extension kept.
    static QString numberedName(int counter, const QString& name, int maxBytes);
};
