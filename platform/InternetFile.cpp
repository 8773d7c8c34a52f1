#include "platform/InternetFile.h"

#include <QList>
#include <QtGlobal>
#include <algorithm>

#include "platform/InternetPrivate.h"
#include "res/NetStrings.h"

namespace {

constexpr std::size_t kCurlBufferBytes = 256 * 1024;
constexpr std::size_t kRingBytes = 1024 * 1024;
// While the caller drains the buffer, libcurl is let on after this many bytes, so the socket
// keeps being read instead of only when the buffer has run dry.
constexpr qint64 kPumpEveryBytes = 64 * 1024;
constexpr long kMaxRedirects = 10;
constexpr const char* kProtocols = "http,https,ftp";
constexpr const char* kUserAgent = "Ferry/" FERRY_VERSION;

QString reasonText(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return Strings::szNetCannotResolve;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_PROXY: return Strings::szNetProxy;
    case CURLE_COULDNT_CONNECT: return Strings::szNetCannotConnect;
    case CURLE_OPERATION_TIMEDOUT: return Strings::szNetTimedOut;
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED: return Strings::szNetLoginDenied;
    case CURLE_REMOTE_FILE_NOT_FOUND: return Strings::szNetFileNotFound;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return Strings::szNetCertificate;
    case CURLE_TOO_MANY_REDIRECTS: return Strings::szNetTooManyRedirects;
    case CURLE_UNSUPPORTED_PROTOCOL: return Strings::szNetUnsupportedScheme;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: return Strings::szNetConnectionLost;
    case CURLE_PARTIAL_FILE: return Strings::szNetTransferCut;
    case CURLE_WEIRD_SERVER_REPLY: return Strings::szNetBadReply;
    case CURLE_ABORTED_BY_CALLBACK: return Strings::szNetAborted;
    default: return Strings::szNetOther;
    }
}

// "bytes START-END/TOTAL" with the range running to the last byte of the whole.
bool parseContentRange(QByteArray value, qint64& start, qint64& total) {
    value = value.trimmed();
    if (!value.toLower().startsWith("bytes ")) return false;
    value = value.mid(6).trimmed();
    const qsizetype dash = value.indexOf('-');
    const qsizetype slash = value.indexOf('/');
    if (dash <= 0 || slash < dash) return false;
    bool okStart = false, okEnd = false, okTotal = false;
    start = value.left(dash).toLongLong(&okStart);
    const qint64 end = value.mid(dash + 1, slash - dash - 1).toLongLong(&okEnd);
    total = value.mid(slash + 1).toLongLong(&okTotal);
    return okStart && okEnd && okTotal && start >= 0 && end >= start && end == total - 1;
}

}  // namespace

InternetFile::Private::Private(InternetSession* owner, QByteArray address)
    : session(owner), url(std::move(address)), ring(kRingBytes) {
    session->d->files.insert(this);
}

InternetFile::Private::~Private() {
    stop();
    if (session) session->d->files.erase(this);
}

void InternetFile::Private::start(qint64 offset) {
    stop();
    ring.clear();
    pendingBytes = 0;
    paused = false;
    status = 0;
    hasLocation = false;
    contentLength.clear();
    contentRange.clear();
    contentDisposition.clear();
    etag.clear();
    lastModified.clear();
    headersDone = bodyStarted = done = watching = false;
    result = CURLE_OK;
    errorText[0] = '\0';
    failure.clear();
    delivered = 0;
    if (!session) {
        failure = Strings::szNetSessionClosed;
        done = true;
        return;
    }
    easy = curl_easy_init();
    if (!easy) {
        fail(CURLE_FAILED_INIT);
        return;
    }
    const InternetSessionOptions& options = session->options();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Private::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Private::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Private::onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 0L);
    // One file per connection gains nothing from HTTP/2, and HTTP/1.1 keeps pausing simple.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, long(kCurlBufferBytes));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(std::max<qint64>(options.connectTimeoutMs, 1)));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     long(std::max<qint64>((options.receiveTimeoutMs + 999) / 1000, 1)));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The same override of the trusted certificates that the curl tool honours.
    const QByteArray caBundle = qgetenv("CURL_CA_BUNDLE");
    if (!caBundle.isEmpty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caBundle.constData());
    if (options.access == InternetSessionOptions::Access::Proxy) {
        curl_easy_setopt(easy, CURLOPT_PROXY, options.proxy.toUtf8().constData());
        // A proxy chosen by the user carries every address, whatever no_proxy says.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    }
    if (options.useLogin) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, options.userName.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, options.password.toUtf8().constData());
    }
    if (offset > 0) {
        if (http && !ifRange.isEmpty()) {
            requestHeaders = curl_slist_append(nullptr, ("If-Range: " + ifRange).constData());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, requestHeaders);
        }
        if (http)
            curl_easy_setopt(easy, CURLOPT_RANGE, QByteArray::number(offset).append('-').constData());
        else
            curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE, curl_off_t(offset));
    }
    lastActivity = Clock::now();
    if (curl_multi_add_handle(session->d->multi, easy) != CURLM_OK) fail(CURLE_FAILED_INIT);
}

void InternetFile::Private::stop() {
    if (!easy) return;
    if (session) curl_multi_remove_handle(session->d->multi, easy);
    curl_easy_cleanup(easy);
    easy = nullptr;
    curl_slist_free_all(requestHeaders);
    requestHeaders = nullptr;
    paused = false;
}

void InternetFile::Private::finish(CURLcode code) {
    done = true;
    result = code;
    if (session && easy) curl_multi_remove_handle(session->d->multi, easy);
}

void InternetFile::Private::fail(CURLcode code) {
    stop();
    done = true;
    result = code;
    errorText[0] = '\0';
}

QString InternetFile::Private::failureReason() const {
    if (!failure.isEmpty()) return failure;
    const QString detail =
        errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(result));
    return Strings::szNetReasonFormat.arg(reasonText(result), detail);
}

bool InternetFile::Private::isHttpReply() const {
    if (!easy) return http;
    char* scheme = nullptr;
    curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
    return scheme && (qstricmp(scheme, "http") == 0 || qstricmp(scheme, "https") == 0);
}

// Each pass: libcurl's work, then the check, then a poll bounded by the receive time-out.
template <typename Ready>
bool InternetFile::Private::waitUntil(Ready ready) {
    using namespace std::chrono;
    const auto limit = milliseconds(std::max<qint64>(session->options().receiveTimeoutMs, 1));
    for (;;) {
        if (session->aborted()) {
            fail(CURLE_ABORTED_BY_CALLBACK);
            failure = Strings::szNetAborted;
            return false;
        }
        session->d->perform();
        if (ready()) return true;
        const auto idle = Clock::now() - lastActivity;
        if (watching && idle >= limit) {
            fail(CURLE_OPERATION_TIMEDOUT);
            return false;
        }
        const auto left = watching ? duration_cast<milliseconds>(limit - idle) : milliseconds(1000);
        session->d->poll(int(std::clamp<qint64>(left.count(), 1, 1000)));
    }
}

bool InternetFile::Private::waitOpened(QString* reason) {
    const bool opened = session && waitUntil([this] { return bodyStarted || headersDone || done; });
    http = isHttpReply();
    if (opened && !(done && result != CURLE_OK && !headersDone && !bodyStarted)) return true;
    if (reason) *reason = failureReason();
    stop();
    return false;
}

void InternetFile::Private::waitForData() {
    if (!session) return;
    waitUntil([this] { return ring.size() > 0 || done; });
}

void InternetFile::Private::unpauseWhenDrained() {
    if (!paused || !easy || ring.space() < std::max(pendingBytes, ring.capacity() / 2)) return;
    paused = false;
    pendingBytes = 0;
    lastActivity = Clock::now();
    curl_easy_pause(easy, CURLPAUSE_CONT);
}

size_t InternetFile::Private::onBody(char* data, size_t size, size_t count, void* self) {
    auto* file = static_cast<Private*>(self);
    const std::size_t bytes = size * count;
    file->bodyStarted = true;
    file->lastActivity = Clock::now();
    if (bytes > file->ring.space()) {
        // A chunk larger than the whole ring would never fit: grow once for it.
        if (bytes > file->ring.capacity()) file->ring.reserve(bytes + file->ring.size());
        if (bytes > file->ring.space()) {
            file->pendingBytes = bytes;
            file->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
    }
    file->ring.write(data, bytes);
    return bytes;
}

size_t InternetFile::Private::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* file = static_cast<Private*>(self);
    const std::size_t bytes = size * count;
    file->watching = true;
    file->lastActivity = Clock::now();
    file->headerLine(QByteArray(data, qsizetype(bytes)));
    return bytes;
}

int InternetFile::Private::onConnected(void* self, char*, char*, int, int) {
    auto* file = static_cast<Private*>(self);
    file->watching = true;
    file->lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

void InternetFile::Private::headerLine(QByteArray line) {
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        status = parts.size() > 1 ? parts[1].toInt() : 0;
        hasLocation = false;
        contentLength.clear();
        contentRange.clear();
        contentDisposition.clear();
        etag.clear();
        lastModified.clear();
        headersDone = false;
        return;
    }
    if (status == 0) return;  // FTP server replies
    if (line.isEmpty()) {
        // Interim replies and redirects that libcurl follows are not the reply of the open.
        const bool redirect = status >= 300 && status < 400 && hasLocation;
        if (status >= 200 && !redirect) headersDone = true;
        return;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) return;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length")
        contentLength = value;
    else if (name == "content-range")
        contentRange = value;
    else if (name == "location")
        hasLocation = !value.isEmpty();
    else if (name == "content-disposition")
        contentDisposition = value;
    else if (name == "etag")
        etag = value;
    else if (name == "last-modified")
        lastModified = value;
}

InternetFile::InternetFile(std::unique_ptr<Private> state) : d(std::move(state)) {}

InternetFile::~InternetFile() = default;

bool InternetFile::QueryContentLength(qint64& length) const {
    if (!d->http || d->openLength < 0) return false;
    length = d->openLength;
    return true;
}

int InternetFile::statusCode() const { return d->http ? d->status : 0; }

qint64 InternetFile::announcedLength() const { return d->openLength; }

QByteArray InternetFile::replyHeader(const QByteArray& name) const {
    if (name == "content-disposition") return d->contentDisposition;
    if (name == "etag") return d->etag;
    if (name == "last-modified") return d->lastModified;
    return {};
}

void InternetFile::Private::reopenFromStart() {
    QString reason;
    start(-1);
    if (!waitOpened(&reason)) failure = reason;
}

bool InternetFile::Seek(qint64 offset, const QByteArray& ifRange) {
    d->ifRange = ifRange;
    if (!d->session || d->session->aborted() || !d->failure.isEmpty()) return false;
    if (offset <= 0 || (d->http && (d->openLength < 0 || d->status != 200))) {
        // Nothing to ask the server for: the data from 0 is what stands (or starts again).
        if (d->delivered > 0) d->reopenFromStart();
        return offset == 0 && d->failure.isEmpty();
    }
    d->start(offset);
    if (!d->waitOpened(nullptr)) {
        d->reopenFromStart();
        return false;
    }
    d->ifRange.clear();
    if (!d->http) return true;
    qint64 start = -1, total = -1;
    if (d->status == 206 && parseContentRange(d->contentRange, start, total) && start == offset &&
        total == d->openLength)
        return true;
    // A 200 to a range request is the whole file from its first byte; anything else is not.
    if (d->status != 200) d->reopenFromStart();
    return false;
}

qint64 InternetFile::Read(char* buffer, qint64 maxBytes) {
    if (d->session && d->session->aborted()) {
        d->fail(CURLE_ABORTED_BY_CALLBACK);
        d->failure = Strings::szNetAborted;
        d->ring.clear();
    }
    if (d->ring.size() == 0) {
        if (!d->failure.isEmpty()) throw InternetError(d->failure.toStdString());
        d->waitForData();
    }
    if (d->ring.size() == 0) {
        if (d->failure.isEmpty() && d->done && d->result == CURLE_OK) return 0;
        throw InternetError(d->failureReason().toStdString());
    }
    if (maxBytes <= 0) return 0;
    const std::size_t count = d->ring.read(buffer, std::size_t(maxBytes));
    d->delivered += qint64(count);
    d->unpauseWhenDrained();
    d->sincePump += qint64(count);
    if (d->sincePump >= kPumpEveryBytes && !d->paused && !d->done && d->session) {
        d->sincePump = 0;
        d->session->d->perform();
    }
    return qint64(count);
}

void InternetFile::Close() {
    d->stop();
    d->ring.clear();
    if (d->failure.isEmpty()) d->failure = Strings::szNetClosed;
}
