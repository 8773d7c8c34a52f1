#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The local file of one download attempt. Opening keeps what the file held, so an attempt that
// stops before writing (an error page in its first block) leaves an older file as it was.
// Writes are gathered and reach the disk in large pieces. When the attempt wrote anything, the
// close cuts the file at the end of what was written, so data written from offset 0 over a
// longer older file never keeps the old tail. Used by one thread.
class LocalFile {
public:
    LocalFile() = default;
    ~LocalFile();
    LocalFile(const LocalFile&) = delete;
    LocalFile& operator=(const LocalFile&) = delete;

    // Opens fileName inside directory for writing (see LocalFileNamer::localPath): created when
    // missing, content left in place, positioned at 0. False, with errorString(), when the name
    // is unusable or the system refuses the open (a directory, no permission, a name too long).
    bool open(const QString& directory, const QString& fileName);
    bool isOpen() const { return m_fd >= 0; }
    // The path opened (or refused by the last open).
    QString path() const { return m_path; }
    // What went wrong in the last failed call, for the user.
    QString errorString() const { return m_error; }

    // The size of the open file on disk; 0 when it cannot be read.
    qint64 size() const;

    // Continues an existing file, right after the open and before any write: when it holds
    // data, calls remoteSeek(size) (the remote file's Seek); when that agrees, later writes go
    // on from the file's end and the size is returned (received = size). Otherwise the position
    // stays at 0 and 0 is returned: the whole file comes again and is written from 0.
    qint64 resume(const std::function<bool(qint64)>& remoteSeek);

    // Writes a block at the current position. False, with errorString(), when the disk refuses
    // (full, read-only); what was written before stays.
    bool write(const char* data, qint64 size);
    // Where the next block goes.
    qint64 position() const { return m_diskEnd + m_buffer.size(); }

    // Puts what is gathered on disk and, when this attempt wrote anything or `transferEnded`
    // says the whole reply has arrived (an empty one too), cuts the file at the end of what is on
    // disk. Then closes. False, with errorString(), when writing or cutting failed. Called by
    // the destructor when still open.
    bool close(bool transferEnded = false);

private:
    bool flush();
    void fail(const QString& what, int error);

    int m_fd = -1;
    QString m_path;
    QString m_error;
    qint64 m_diskEnd = 0;  // file offset up to which this attempt's data is on disk
    bool m_wrote = false;
    QByteArray m_buffer;
};
