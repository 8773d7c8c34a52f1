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

    // Before the first read: asks for the data from `offset` on (HTTP Range, FTP REST). True
    // only when the server resumes exactly there and the whole file still has the length it had
    // at the open; otherwise false, and the data is read from offset 0.
    bool Seek(qint64 offset);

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
