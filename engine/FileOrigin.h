#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class DownloadFolder;

// Where a local file came from: its address and the validators of the reply that filled it.
// Kept in the file's extended attributes (the freedesktop `user.xdg.origin.url`, and
// `user.ferry.etag`, `user.ferry.last_modified`), or in a small hidden file beside it
// (".NAME.ferry-origin") where the file system has no extended attributes.
class FileOrigin {
public:
    QString url;
    QByteArray etag;          // the ETag as the server sent it, quotes included
    QByteArray lastModified;  // the Last-Modified date as sent

    bool isEmpty() const { return url.isEmpty(); }
    // Whether a validator that both records carry disagrees (the remote file has changed).
    bool differsFrom(const FileOrigin& other) const;
    // The validator for If-Range: the ETag unless it is weak or missing, else the date.
    QByteArray validator() const;

    // The record of the file `name` in folder, open as fd; empty when it has none. Values that
    // could not be sent in a header line are dropped.
    static FileOrigin read(const DownloadFolder& folder, const QString& name, int fd);
    // Records this origin for the file; false when neither way could hold it.
    bool write(const DownloadFolder& folder, const QString& name, int fd) const;
    // Removes the hidden file beside `name`, when there is one.
    static void eraseSidecar(const DownloadFolder& folder, const QString& name);

    // The mark of a file written at several offsets at once: only its first bytes are whole
    // (the rest may have holes). -1 when it has none; writing -1 removes it. Kept only in
    // extended attributes: without them no file is written that way.
    static qint64 readWholePrefix(int fd);
    static bool writeWholePrefix(int fd, qint64 bytes);

    // Seam: with false, records go beside the files as on a file system without extended
    // attributes.
    static void setUseAttributes(bool use);

private:
    static QString sidecarName(const QString& name, int limit);
    bool writeSidecar(const DownloadFolder& folder, const QString& name) const;
    static FileOrigin readSidecar(const DownloadFolder& folder, const QString& name);
};
