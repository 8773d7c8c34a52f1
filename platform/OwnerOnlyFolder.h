#pragma once

#include <QString>

// Folders for what only their user may read (the profile's, the state folder): every missing
// level of the path is made with owner-only rights, whatever the process's umask allows.
class OwnerOnlyFolder {
public:
    // Makes `folder` with its missing parents; false with the system's error number (ENOTDIR
    // when a file stands where a folder should be) and the level that failed.
    static bool make(const QString& folder, int* error, QString* failedLevel = nullptr);
};
