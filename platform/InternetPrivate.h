#pragma once

// Shared inner parts of InternetSession and InternetFile; included only by their .cpp files,
// so libcurl's types stay inside the platform layer's implementation.

#include <curl/curl.h>

#include <QByteArray>
#include <QString>
#include <chrono>
#include <set>

#include "platform/ByteRing.h"
#include "platform/InternetFile.h"
#include "platform/InternetSession.h"

struct InternetSession::Private {
    CURLM* multi = nullptr;
    std::set<InternetFile::Private*> files;  // open files, detached when the session ends

    // Lets libcurl move every transfer of the session on and records the ones that ended.
    void perform();
    // Waits up to `ms` for network activity or a wake-up from Abort().
    void poll(int ms);
};

struct InternetFile::Private {
    using Clock = std::chrono::steady_clock;

    Private(InternetSession* session, QByteArray url);
    ~Private();

    // Starts a request: from the beginning, from `offset` (resume), or with no range at all.
    void start(qint64 offset);
    void stop();
    // Waits until the reply has opened (headers, first data or its end); false with a reason
    // when it failed before that.
    bool waitOpened(QString* reason);
    // Waits until bytes are buffered or the transfer has ended; raises on abort and time-out.
    void waitForData();
    // Drives libcurl until `ready()` holds; false (the transfer ended) on abort or time-out.
    template <typename Ready>
    bool waitUntil(Ready ready);
    // Starts the data again from its first byte; a failure shows in the next read.
    void reopenFromStart();
    void finish(CURLcode code);
    void fail(CURLcode code);
    QString failureReason() const;
    void unpauseWhenDrained();
    bool isHttpReply() const;

    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static int onConnected(void* self, char*, char*, int, int);
    void headerLine(QByteArray line);

    InternetSession* session;  // null once the session has ended
    QByteArray url;
    CURL* easy = nullptr;
    ByteRing ring;
    std::size_t pendingBytes = 0;  // size of the chunk libcurl holds back while paused
    bool paused = false;

    // The reply being received; a new status line (redirect, interim reply) starts it afresh.
    int status = 0;
    bool hasLocation = false;
    QByteArray contentLength;
    QByteArray contentRange;
    QByteArray contentDisposition;
    QByteArray etag;
    QByteArray lastModified;
    bool headersDone = false;
    bool bodyStarted = false;

    bool done = false;
    CURLcode result = CURLE_OK;
    char errorText[CURL_ERROR_SIZE] = {};
    QString failure;  // set when the file cannot deliver data any more

    bool watching = false;  // the connection stands: the receive time-out applies
    Clock::time_point lastActivity;

    QByteArray ifRange;            // sent as If-Range with the next ranged request
    curl_slist* requestHeaders = nullptr;  // the extra request headers of the easy handle
    qint64 openLength = -1;  // the length announced by the reply to the first open
    qint64 delivered = 0;    // bytes handed to the caller since the last request
    qint64 sincePump = 0;    // bytes handed to the caller since libcurl last ran
    bool http = false;       // the reply came over HTTP or HTTPS
};
