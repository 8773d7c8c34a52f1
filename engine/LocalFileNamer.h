#pragma once

#include <QString>

// Chooses the name and path of a download's local file inside the download directory.
// All functions are safe to call from a worker thread.
class LocalFileNamer {
public:
    // Values of the existing-file setting (m_nExistingFile); any other value writes over.
    enum Policy { NewName = 1, Resume = 2 };

    // The file name for a URL: everything after the last separator of its canonicalised object
    // (path with query), the query kept, the letter case as it stands. Empty when the path ends
    // with a separator.
    static QString fileNameFromObject(const QString& object);

    // The name to use for this attempt: under NewName the first free one of fileName,
    // "1_" + fileName, "2_" + fileName, ... (the result replaces fileName for later attempts);
    // under every other policy fileName itself.
    static QString nameForAttempt(int policy, const QString& directory, const QString& fileName);

    // Whether a candidate path counts as free for NewName: it is missing, an empty file, or not a
    // regular file at all (a directory, whose open then fails).
    static bool isFree(const QString& path);

    // The path of fileName inside directory, a "/" put between when the directory lacks one.
    // Empty, with the reason in whyNot, when the name is empty, "." or "..", holds a "/" or a
    // zero character, or the path would leave the directory.
    static QString localPath(const QString& directory, const QString& fileName, QString* whyNot);
};
