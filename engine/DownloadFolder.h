#pragma once

#include <QString>

// The download folder of one URL, resolved once: created with its parents when missing
// (owner-only rights, as the system's umask allows), its real path taken, and held open so
// that every file of the URL is opened relative to that one folder and never through a
// symbolic link. Used by one thread.
class DownloadFolder {
public:
    DownloadFolder() = default;
    ~DownloadFolder();
    DownloadFolder(const DownloadFolder&) = delete;
    DownloadFolder& operator=(const DownloadFolder&) = delete;

    // Creates and opens `directory`. False, with errorString() naming the path and the system's
    // reason, when it is empty, cannot be created or is not a folder.
    bool open(const QString& directory);
    bool isOpen() const { return m_fd >= 0; }

    int fd() const { return m_fd; }
    // The resolved folder, without a trailing "/".
    QString path() const { return m_path; }
    QString filePath(const QString& name) const;
    // The longest file name the folder's file system takes, in bytes of UTF-8.
    int nameLimit() const { return m_nameLimit; }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& path, int error);

    int m_fd = -1;
    int m_nameLimit = 255;
    QString m_path;
    QString m_error;
};
