#pragma once

#include <QString>
#include <array>

// Recognises error pages among the first bytes of a reply: by the HTTP status, and by marker
// texts that servers' error pages carry (a busy page with status 200, an old server's 404).
// A marker counts only when it lies wholly inside one block. Pure functions.
class ErrorPageCheck {
public:
    enum class Kind {
        Clean,  // file data: write it
        Retry,  // a busy or overloaded server: retry the attempt; write nothing of the block
        Fatal,  // the file is not there: show the message and stop the run
    };
    struct Verdict {
        Kind kind = Kind::Clean;
        QString message;  // for Retry and Fatal: the text to show the user
    };

    // Searched in this order, in lower case, after the page text was put in lower case.
    static const std::array<const char*, 4> RetryMarkers;
    static const std::array<const char*, 8> FatalMarkers;

    // The largest count of bytes received before a block for which the block is still checked
    // (with blocks of at most 1024 bytes: the first block, and the second after a full first).
    static constexpr qint64 kCheckedPrefix = 1024;

    // Whether a block read after `receivedBefore` bytes (a resumed part included) is checked.
    static bool appliesTo(qint64 receivedBefore) { return receivedBefore <= kCheckedPrefix; }

    // Checks one block of a reply with HTTP status `status` (0 for FTP). A status of 400 or
    // more is an error page whatever the text: 408, 429, 500, 502, 503 and 504 retry, the
    // others are fatal; the message is the status line, then the page text. Below 400 the page
    // text (the block up to its first zero byte) is searched for the retry markers, then for
    // the fatal markers, when the markers apply to the reply's media type (see below); the
    // message is the page text. The page text in a message came from the server: it is shown as
    // plain text (the readable text of an HTML page), without control characters, cut short.
    // Call it with size 0 when a reply ended before its first block, so an empty error reply
    // is still recognised.
    static Verdict check(int status, const QString& contentType, const char* block, qint64 size);
    // The same for a reply that named no media type.
    static Verdict check(int status, const char* block, qint64 size) {
        return check(status, QString(), block, size);
    }

    // The markers look for error pages, which are HTML: they apply to a reply whose media type
    // is text/html or missing; a reply of another type is the file it says it is.
    static bool markersApplyTo(const QString& contentType);

    // Kind of an HTTP status alone: Clean below 400 (and for 0).
    static Kind kindOfStatus(int status);
    // The block's bytes up to the first zero byte, as text.
    static QString pageText(const char* block, qint64 size);
};
