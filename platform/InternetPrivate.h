#pragma once

// Shared inner parts of InternetSession and InternetFile; included only by their .cpp files,
// so libcurl's types stay inside the platform layer's implementation.

#include <curl/curl.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "platform/ByteRing.h"
#include "platform/InternetFile.h"
#include "platform/InternetSession.h"

struct InternetSession::Private {
    using Clock = std::chrono::steady_clock;

    CURLM* multi = nullptr;
    std::set<InternetFile::Private*> files;  // open files, detached when the session ends
    std::set<curl_socket_t> sockets;         // the session's open connections
    // Guard a file's receive ring while a receiving thread fills it (see InternetFile::Private)
    // and wake either side; Abort() wakes them too.
    std::mutex handOff;
    std::condition_variable handOffChanged;

    // Lets libcurl move every transfer of the session on and records the ones that ended.
    void perform();
    // Waits up to `ms` for network activity or a wake-up from Abort().
    void poll(int ms);
    // When a byte last arrived on any of the session's connections, as the system counts
    // them (header bytes and bytes of a line not yet complete included); the epoch when none.
    Clock::time_point lastByteArrival() const;

    static curl_socket_t onOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
    static int onCloseSocket(void* self, curl_socket_t socket);
};

struct InternetFile::Private {
    using Clock = std::chrono::steady_clock;

    Private(InternetSession* session, QByteArray url);
    ~Private();

    // Starts a request: from the beginning, from `offset` (resume), or with no range at all.
    // With `last`, only the bytes from `offset` to `last` (HTTP).
    void start(qint64 offset, qint64 last = -1);
    void stop();
    // Waits until the reply has opened (headers, first data or its end); false with a reason
    // when it failed before that.
    bool waitOpened(InternetFailure* why);
    // Waits until bytes are buffered or the transfer has ended; raises on abort and time-out.
    void waitForData();
    // Before a read: gives back the bytes lent, then waits for data. False at the end of the
    // data; a failure raises InternetError. Starts the receiving thread of a big transfer.
    bool awaitData();
    // After `count` bytes left the ring: lets libcurl on again.
    void taken(std::size_t count);
    // Gives back the bytes lent by the last read in place.
    void giveBackLent();
    // Past the first bytes of a big transfer: a thread of its own receives from here on (see
    // `receiving`). Without a thread (the system refused one) this thread goes on receiving.
    void receiveAloneWhenBig();
    // The receiving thread's work: libcurl until the transfer ends, fails or is told to stop.
    void receive();
    // With a receiving thread: waits until bytes are in the ring (true) or the thread has ended
    // or the session was aborted (false).
    bool awaitReceived();
    // Stops and joins the receiving thread, so that libcurl is this thread's again.
    void endReceiving();
    // Moves up to `maxBytes` from the ring into `buffer`, or lends them in place (`lent`).
    std::size_t copyOut(char* buffer, std::size_t maxBytes);
    std::size_t lendOut(const char*& data, std::size_t maxBytes);
    // Under handOff, after the reader freed space: wakes a receiving thread waiting for it.
    void wakeReceiverWhenFree();
    // The receiving thread's side of onBody: appends all `bytes`, waiting for space as the
    // reader frees it; false when told to stop or aborted meanwhile.
    bool handOver(const char* data, std::size_t bytes);
    // Drives libcurl until `ready()` holds; false (the transfer ended) on abort or time-out.
    template <typename Ready>
    bool waitUntil(Ready ready);
    // Starts the data again from its first byte; a failure shows in the next read.
    void reopenFromStart();
    void finish(CURLcode code);
    void fail(CURLcode code);
    // Ends the transfer because the reply broke the rules of HTTP; later reads raise `reason`.
    void refuse(const QString& reason, InternetFailure::Kind kind);
    QString failureReason() const;
    InternetFailure::Kind failureKind() const;
    // After an open: a reply that is not the file asked for (an unfollowed redirect, an
    // interim or empty reply, a range nobody asked for, a refused login) gives its reason.
    bool acceptOpenedReply(InternetFailure* failure) const;
    // The idle time-out: the connection stands and no byte came for longer than allowed.
    bool idleTooLong(Clock::time_point now);
    void unpauseWhenDrained();
    bool isHttpReply() const;
    static bool isHttpAddress(const QByteArray& url);
    // Whether the reply is a 206 with exactly the rest of the file from `from`; its length in
    // `total`.
    bool restOfFileFrom(qint64 from, qint64* total) const;
    // The length of the file as the reply to a plain request announced it; -1 when unknown.
    qint64 replyLength() const;

    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static int onConnected(void* self, char*, char*, int, int);
    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self);
    void headerLine(QByteArray line);
    bool headerField(const QByteArray& name, const QByteArray& value);
    void headersEnded();

    InternetSession* session;  // null once the session has ended
    QByteArray url;
    CURL* easy = nullptr;
    ByteRing ring;
    std::size_t pendingBytes = 0;  // size of the chunk libcurl holds back while paused
    bool paused = false;

    // The reply being received; a new status line (redirect, interim reply) starts it afresh.
    int status = 0;
    bool hasLocation = false;
    bool challenged = false;  // the reply asks for a login (WWW-Authenticate)
    QByteArray contentLength;
    QByteArray contentRange;
    QByteArray contentType;
    QByteArray retryAfter;
    QByteArray contentDisposition;
    QByteArray etag;
    QByteArray lastModified;
    QByteArray acceptRanges;
    bool headersDone = false;
    bool bodyStarted = false;
    int unauthorized = 0;     // 401 replies within this request
    bool loginSent = false;   // a request of this transfer carried the login
    qint64 rangeBytes = -1;   // the body length a 206 announced in its Content-Range
    qint64 bodyBytes = 0;     // body bytes of the reply taken so far
    bool rangeAsked = false;  // the request carried a range

    bool done = false;
    CURLcode result = CURLE_OK;
    char errorText[CURL_ERROR_SIZE] = {};
    QString failure;  // set when the file cannot deliver data any more
    InternetFailure::Kind refusedKind = InternetFailure::Kind::Transient;  // with `failure`

    bool watching = false;  // the connection stands: the receive time-out applies
    Clock::time_point lastActivity;

    QByteArray ifRange;                    // sent as If-Range with the next ranged request
    curl_slist* requestHeaders = nullptr;  // the extra request headers of the easy handle
    qint64 openLength = -1;                // the length announced by the reply to the first open
    qint64 dataFrom = 0;                   // the offset of the file the data read starts at
    qint64 refusedFrom = -1;  // a range the open asked for and got the whole file instead
    qint64 delivered = 0;     // bytes handed to the caller since the last request
    qint64 sincePump = 0;     // bytes handed to the caller since libcurl last ran
    std::size_t lent = 0;     // bytes at the ring's front the caller reads in place
    bool http = false;        // the reply came over HTTP or HTTPS

    // A big transfer's receiving thread. While it runs it alone uses libcurl and the fields of
    // the transfer; the reader touches only the ring, `lent` and `receiverEnded`, under the
    // session's `handOff`, and takes the rest back by joining it (endReceiving).
    std::thread receiver;
    bool receiving = false;       // set before the thread starts, cleared after it was joined
    bool receiverTried = false;   // this request asked for its thread (one try: it may be refused)
    bool receiverEnded = false;   // under handOff: the thread has finished its work
    bool stopReceiving = false;   // under handOff: the reader wants libcurl back
    std::size_t spaceWanted = 0;  // under handOff: the receiving thread waits for this much space
    bool dataWanted = false;      // under handOff: the reader waits for bytes
};
