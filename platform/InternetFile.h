#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

class InternetSession;

// Raised by a read that fails (reset, time-out, abort).
class InternetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The remote side of one transfer, read in pull style: each Read returns the next bytes
// received. Made by InternetSession::OpenURL and used on the same thread.
class InternetFile {
public:
    ~InternetFile();
    InternetFile(const InternetFile&) = delete;
    InternetFile& operator=(const InternetFile&) = delete;

    // The length the HTTP reply announced; false when it announced none (or for FTP).
    bool QueryContentLength(qint64& length) const;
    // The HTTP status of the reply (200, 404, ...); 0 for other protocols.
    int statusCode() const;
    // The length the reply announced for the whole file, over HTTP or FTP; -1 when unknown.
    qint64 announcedLength() const;
    // A header of the latest reply, by its name in lower case: only content-disposition, etag
    // and last-modified are kept. Empty when the reply had none.
    QByteArray replyHeader(const QByteArray& name) const;

    // Before the first read: asks for the data from `offset` on (HTTP Range, FTP REST). True
    // only when the server resumes exactly there and the whole file still has the length it had
    // at the open; otherwise false, and the data is read from offset 0. A non-empty `ifRange`
    // goes with an HTTP range as If-Range, so a changed file comes whole (false).
    bool Seek(qint64 offset, const QByteArray& ifRange = {});

    // Reads up to `maxBytes` into `buffer`. Returns 0 only at the end of the data; a failure
    // raises InternetError.
    qint64 Read(char* buffer, qint64 maxBytes);

    void Close();

private:
    friend class InternetSession;
    struct Private;
    explicit InternetFile(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};
