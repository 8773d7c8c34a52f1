#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

class InternetSession;

// Why an open or a read failed, and whether another attempt may mend it.
struct InternetFailure {
    enum class Kind {
        Transient,    // another attempt may succeed: a lost connection, a time-out
        UnknownHost,  // the host name was not found: worth one repeat, not more
        Permanent,  // no attempt mends it: a refused login or certificate, a reply that is no file
    };
    Kind kind = Kind::Transient;
    QString reason;  // short, readable, without the password
};

// Raised by a read that fails (reset, time-out, abort, a reply that breaks its own rules).
class InternetError : public std::runtime_error {
public:
    explicit InternetError(const QString& reason,
                           InternetFailure::Kind kind = InternetFailure::Kind::Transient)
        : std::runtime_error(reason.toStdString()), m_kind(kind) {}
    InternetFailure::Kind kind() const { return m_kind; }

private:
    InternetFailure::Kind m_kind;
};

// The remote side of one transfer, read in pull style: each Read returns the next bytes
// received. Made by InternetSession::OpenURL and used on the same thread. Once a transfer has
// delivered kReceiveAloneAfter bytes, a thread of its own receives the rest into the receive
// buffer while the reader takes from it, so receiving and the reader's work overlap; the
// thread is joined at the end of the data, a failure, an abort, Seek, Close and destruction.
class InternetFile {
public:
    // The largest read worth asking for; reading in place takes no memory of the reader's.
    static constexpr qint64 kLargestRead = 256 * 1024;
    // The bytes after which a transfer is big enough for a receiving thread of its own.
    static constexpr qint64 kReceiveAloneAfter = 2 * 1024 * 1024;

    ~InternetFile();
    InternetFile(const InternetFile&) = delete;
    InternetFile& operator=(const InternetFile&) = delete;

    // The length the HTTP reply announced; false when it announced none (or for FTP).
    bool QueryContentLength(qint64& length) const;
    // The HTTP status of the reply (200, 404, ...); 0 for other protocols.
    int statusCode() const;
    // The reply's media type in lower case without parameters ("text/html"); empty when the
    // reply named none (and for FTP).
    QString contentType() const;
    // The reply's Retry-After value as sent (seconds or an HTTP date); empty when absent.
    QByteArray retryAfter() const;
    // The length the reply announced for the whole file, over HTTP or FTP; -1 when unknown.
    qint64 announcedLength() const;
    // The offset of the remote file that the next read's data starts at, before any read: 0,
    // or where a range that the server honoured begins.
    qint64 dataStart() const;
    // Whether the reply is the part from `first` to `last` of a file of `total` bytes.
    bool isPart(qint64 first, qint64 last, qint64 total) const;
    // A header of the latest reply, by its name in lower case: only content-disposition, etag,
    // last-modified and accept-ranges are kept. Empty when the reply had none.
    QByteArray replyHeader(const QByteArray& name) const;

    // Before the first read: asks for the data from `offset` on (HTTP Range, FTP REST). True
    // only when the server resumes exactly there and the whole file still has the length it had
    // at the open; otherwise false, and the data is read from offset 0. A non-empty `ifRange`
    // goes with an HTTP range as If-Range, so a changed file comes whole (false).
    bool Seek(qint64 offset, const QByteArray& ifRange = {});

    // Reads up to `maxBytes` into `buffer`. Returns 0 only at the end of the data; a failure
    // raises InternetError.
    qint64 Read(char* buffer, qint64 maxBytes);
    // As Read, but leaves the bytes where they were received: points `data` at up to `maxBytes`
    // of them, valid until the next call on this file.
    qint64 ReadInPlace(const char*& data, qint64 maxBytes);

    void Close();

private:
    friend class InternetSession;
    struct Private;
    explicit InternetFile(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};
