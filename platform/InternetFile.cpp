#include "platform/InternetFile.h"

#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/InternetPrivate.h"
#include "platform/ServerText.h"
#include "platform/WorkerThreads.h"
#include "res/NetStrings.h"

namespace {

constexpr std::size_t kCurlBufferBytes = 256 * 1024;
// What a reader holds of its own: its checked block and the local file's gathered writes, each
// under this size.
constexpr std::size_t kReaderBytes = 64 * 1024;
// With libcurl's receive buffer and the reader's, at most 1 MiB per open transfer.
constexpr std::size_t kRingBytes = 1024 * 1024 - kCurlBufferBytes - 2 * kReaderBytes;
// While the caller drains the buffer, libcurl is let on after this many bytes, so the socket
// keeps being read instead of only when the buffer has run dry.
constexpr qint64 kPumpEveryBytes = 64 * 1024;
// A receiving thread that waits for space is woken once this much is free (or what it holds,
// when less): waking it for every block given back would cost more than the copy.
constexpr std::size_t kWakeBytes = 128 * 1024;
constexpr long kMaxRedirects = 10;
constexpr const char* kProtocols = "http,https,ftp";
constexpr const char* kUserAgent = "Ferry/" FERRY_VERSION;

QString reasonText(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return Strings::szNetCannotResolve;
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_PROXY:
            return Strings::szNetProxy;
        case CURLE_COULDNT_CONNECT:
            return Strings::szNetCannotConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return Strings::szNetTimedOut;
        case CURLE_LOGIN_DENIED:
            return Strings::szNetLoginDenied;
        case CURLE_REMOTE_ACCESS_DENIED:
            return Strings::szNetAccessDenied;
        case CURLE_URL_MALFORMAT:
            return Strings::szNetBadAddress;
        case CURLE_REMOTE_FILE_NOT_FOUND:
            return Strings::szNetFileNotFound;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return Strings::szNetCertificate;
        case CURLE_TOO_MANY_REDIRECTS:
            return Strings::szNetTooManyRedirects;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return Strings::szNetUnsupportedScheme;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
            return Strings::szNetConnectionLost;
        case CURLE_PARTIAL_FILE:
            return Strings::szNetTransferCut;
        case CURLE_WEIRD_SERVER_REPLY:
            return Strings::szNetBadReply;
        case CURLE_ABORTED_BY_CALLBACK:
            return Strings::szNetAborted;
        default:
            return Strings::szNetOther;
    }
}

InternetFailure::Kind kindOf(CURLcode code) {
    using Kind = InternetFailure::Kind;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return Kind::UnknownHost;
        case CURLE_LOGIN_DENIED:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WEIRD_SERVER_REPLY:
            return Kind::Permanent;
        default:
            return Kind::Transient;
    }
}

// A Content-Length value: decimal digits that fit 63 bits, else -1.
qint64 lengthValue(const QByteArray& value) {
    const QByteArray digits = value.trimmed();
    if (digits.isEmpty() || digits.size() > 19) return -1;
    for (const char c : digits)
        if (c < '0' || c > '9') return -1;
    bool ok = false;
    const qint64 length = digits.toLongLong(&ok);
    return ok ? length : -1;
}

// "bytes START-END/TOTAL": the first and last byte of the part and the length of the whole.
bool parseContentRange(QByteArray value, qint64& start, qint64& end, qint64& total) {
    value = value.trimmed();
    if (!value.toLower().startsWith("bytes ")) return false;
    value = value.mid(6).trimmed();
    const qsizetype dash = value.indexOf('-');
    const qsizetype slash = value.indexOf('/');
    if (dash <= 0 || slash < dash) return false;
    start = lengthValue(value.left(dash));
    end = lengthValue(value.mid(dash + 1, slash - dash - 1));
    total = lengthValue(value.mid(slash + 1));
    return start >= 0 && end >= start && total > end;
}

// Long enough to be no limit at all, short enough for libcurl's arithmetic on milliseconds.
constexpr long kNoLimitMs = 30L * 24 * 3600 * 1000;

}  // namespace

InternetFile::Private::Private(InternetSession* owner, QByteArray address)
    : session(owner), url(std::move(address)), ring(kRingBytes) {
    session->d->files.insert(this);
}

InternetFile::Private::~Private() {
    endReceiving();
    stop();
    if (session) session->d->files.erase(this);
}

void InternetFile::Private::start(qint64 offset, qint64 last) {
    endReceiving();
    stop();
    receiverTried = false;
    ring.clear();
    lent = 0;
    pendingBytes = 0;
    paused = false;
    status = 0;
    hasLocation = challenged = false;
    contentLength.clear();
    contentRange.clear();
    contentType.clear();
    retryAfter.clear();
    contentDisposition.clear();
    etag.clear();
    lastModified.clear();
    acceptRanges.clear();
    headersDone = bodyStarted = done = watching = false;
    unauthorized = 0;
    loginSent = false;
    rangeBytes = -1;
    bodyBytes = 0;
    rangeAsked = offset > 0 || last >= 0;
    result = CURLE_OK;
    errorText[0] = '\0';
    failure.clear();
    refusedKind = InternetFailure::Kind::Transient;
    delivered = 0;
    dataFrom = 0;
    refusedFrom = -1;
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
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &InternetSession::Private::onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, session->d.get());
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &InternetSession::Private::onCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, session->d.get());
    // A time-out of 0 or less is none: the user asked to wait as long as it takes.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     options.connectTimeoutMs > 0
                         ? long(std::min<qint64>(options.connectTimeoutMs, kNoLimitMs))
                         : kNoLimitMs);
    if (options.receiveTimeoutMs > 0)
        curl_easy_setopt(
            easy, CURLOPT_SERVER_RESPONSE_TIMEOUT,
            long(std::min<qint64>((options.receiveTimeoutMs + 999) / 1000, kNoLimitMs / 1000)));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The same override of the trusted certificates that the curl tool honours.
    const QByteArray caBundle = qgetenv("CURL_CA_BUNDLE");
    if (!caBundle.isEmpty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caBundle.constData());
    if (options.access == InternetSessionOptions::Access::Proxy) {
        // The proxy's scheme (socks4://, socks5h://, ...) tells libcurl how to speak to it.
        curl_easy_setopt(easy, CURLOPT_PROXY, options.proxy.toUtf8().constData());
        // Empty: the proxy carries every address; else the hosts it leaves out, as no_proxy.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, options.noProxy.toUtf8().constData());
    }
    if (options.useLogin) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, options.userName.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, options.password.toUtf8().constData());
        // The first request goes without the login; it follows only a server's 401 challenge,
        // in the strongest form the server offers, and only to the host of the address.
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
        curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
        // The request headers tell whether the login went out, so a 401 after it is a refusal.
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &Private::onDebug);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    }
    if (rangeAsked) {
        if (http && !ifRange.isEmpty()) {
            requestHeaders = curl_slist_append(nullptr, ("If-Range: " + ifRange).constData());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, requestHeaders);
        }
        QByteArray range = QByteArray::number(std::max<qint64>(offset, 0)).append('-');
        if (last >= 0) range.append(QByteArray::number(last));
        if (http)
            curl_easy_setopt(easy, CURLOPT_RANGE, range.constData());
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

void InternetFile::Private::refuse(const QString& reason, InternetFailure::Kind kind) {
    if (!failure.isEmpty()) return;
    failure = reason;
    refusedKind = kind;
}

QString InternetFile::Private::failureReason() const {
    if (!failure.isEmpty()) return failure;
    // The library's detail may quote the server (an FTP reply): it is kept short and plain.
    const QString detail = ServerText::plain(
        errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(result)),
        ServerText::kReasonChars);
    return Strings::szNetReasonFormat.arg(reasonText(result), detail);
}

InternetFailure::Kind InternetFile::Private::failureKind() const {
    return failure.isEmpty() ? kindOf(result) : refusedKind;
}

bool InternetFile::Private::acceptOpenedReply(InternetFailure* failure) const {
    if (!http) return true;
    QString reason;
    if (status == 401 && loginSent)
        reason = Strings::szNetLoginDenied;
    else if (status < 200)
        reason = Strings::szNetInterimReply;
    else if (status == 204)
        reason = Strings::szNetNoContent;
    else if (status >= 300 && status < 400)
        reason = Strings::szNetRedirectWithoutAddress;
    else if (status == 206 && !rangeAsked)
        reason = Strings::szNetUnaskedRange;
    if (reason.isEmpty()) return true;
    if (failure) *failure = {InternetFailure::Kind::Permanent, reason};
    return false;
}

bool InternetFile::Private::idleTooLong(Clock::time_point now) {
    const qint64 limitMs = session->options().receiveTimeoutMs;
    if (!watching || limitMs <= 0) return false;
    const auto limit = std::chrono::milliseconds(limitMs);
    if (now - lastActivity < limit) return false;
    // Header lines and other pieces that libcurl has not handed on yet count too.
    lastActivity = std::max(lastActivity, session->d->lastByteArrival());
    return now - lastActivity >= limit;
}

bool InternetFile::Private::isHttpAddress(const QByteArray& url) {
    const QByteArray lower = url.left(8).toLower();
    return lower.startsWith("http://") || lower.startsWith("https://");
}

bool InternetFile::Private::restOfFileFrom(qint64 from, qint64* total) const {
    qint64 start = -1, end = -1, whole = -1;
    if (status != 206 || !parseContentRange(contentRange, start, end, whole) || start != from ||
        end != whole - 1)
        return false;
    if (total) *total = whole;
    return true;
}

qint64 InternetFile::Private::replyLength() const {
    if (http) return contentLength.isEmpty() ? -1 : lengthValue(contentLength);
    // FTP: the size the server gave before the transfer.
    curl_off_t size = -1;
    if (!easy || curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK)
        return -1;
    return size;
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
    for (;;) {
        if (session->aborted()) {
            fail(CURLE_ABORTED_BY_CALLBACK);
            failure = Strings::szNetAborted;
            return false;
        }
        session->d->perform();
        if (ready()) return true;
        const Clock::time_point now = Clock::now();
        if (idleTooLong(now)) {
            fail(CURLE_OPERATION_TIMEDOUT);
            return false;
        }
        qint64 waitMs = 1000;
        if (watching && session->options().receiveTimeoutMs > 0)
            waitMs = session->options().receiveTimeoutMs -
                     duration_cast<milliseconds>(now - lastActivity).count();
        session->d->poll(int(std::clamp<qint64>(waitMs, 1, 1000)));
    }
}

bool InternetFile::Private::waitOpened(InternetFailure* why) {
    const bool opened = session && waitUntil([this] { return bodyStarted || headersDone || done; });
    http = isHttpReply();
    if (opened && !(done && result != CURLE_OK && !headersDone && !bodyStarted)) return true;
    if (why) *why = {failureKind(), failureReason()};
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
    std::size_t bytes = size * count;
    file->lastActivity = Clock::now();
    if (file->status > 0 && file->status < 200) {
        // An interim reply that libcurl passed on as the body: raw bytes of another protocol.
        file->refuse(Strings::szNetInterimReply, InternetFailure::Kind::Permanent);
        return 0;
    }
    file->bodyStarted = true;
    const std::size_t offered = bytes;
    if (file->rangeBytes >= 0 && file->bodyBytes + qint64(bytes) > file->rangeBytes)
        bytes = std::size_t(file->rangeBytes - file->bodyBytes);  // nothing past the part
    if (file->receiving) {
        if (!file->handOver(data, bytes)) return 0;  // libcurl ends the transfer
    } else if (bytes > file->ring.space()) {
        // A chunk larger than the whole ring would never fit: grow once for it.
        if (bytes > file->ring.capacity()) file->ring.reserve(bytes + file->ring.size());
        if (bytes > file->ring.space()) {
            file->pendingBytes = bytes;
            file->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        file->ring.write(data, bytes);
    } else {
        file->ring.write(data, bytes);
    }
    file->bodyBytes += qint64(bytes);
    if (bytes == offered) return bytes;
    file->refuse(Strings::szNetRangeMismatch, InternetFailure::Kind::Transient);
    return bytes;  // fewer than offered: libcurl ends the transfer
}

// Copies outside the lock: the reader never touches the free space, and the ring never moves
// its memory while the thread receives.
bool InternetFile::Private::handOver(const char* data, std::size_t bytes) {
    InternetSession::Private& shared = *session->d;
    std::unique_lock lock(shared.handOff);
    while (bytes > 0) {
        // Woken once a good piece is free, not for every block the reader gives back.
        const std::size_t wanted = std::min(bytes, kWakeBytes);
        if (ring.space() < wanted) {
            spaceWanted = wanted;
            shared.handOffChanged.wait(lock, [this, wanted] {
                return ring.space() >= wanted || stopReceiving || session->aborted();
            });
            spaceWanted = 0;
        }
        if (stopReceiving || session->aborted()) return false;
        char* space = nullptr;
        const std::size_t count = ring.back(space, bytes);
        lock.unlock();
        std::memcpy(space, data, count);
        lock.lock();
        ring.commit(count);
        data += count;
        bytes -= count;
        if (dataWanted) shared.handOffChanged.notify_all();
    }
    // The time spent waiting for the reader is not the server's silence.
    lastActivity = Clock::now();
    return true;
}

size_t InternetFile::Private::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* file = static_cast<Private*>(self);
    const std::size_t bytes = size * count;
    file->watching = true;
    file->lastActivity = Clock::now();
    // Trailers after a big body are no headers of the reply, which the reader may be reading.
    if (file->receiving) return bytes;
    file->headerLine(QByteArray(data, qsizetype(bytes)));
    // A refused header ends the transfer before any of the body is taken.
    return file->failure.isEmpty() ? bytes : 0;
}

int InternetFile::Private::onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    if (type != CURLINFO_HEADER_OUT) return 0;
    static const QByteArray kAuthorization = "\nauthorization:";
    if (QByteArray(data, qsizetype(size)).toLower().contains(kAuthorization))
        static_cast<Private*>(self)->loginSent = true;
    return 0;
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
        if (status == 401) ++unauthorized;
        hasLocation = challenged = false;
        contentLength.clear();
        contentRange.clear();
        contentType.clear();
        retryAfter.clear();
        rangeBytes = -1;
        contentDisposition.clear();
        etag.clear();
        lastModified.clear();
        acceptRanges.clear();
        headersDone = false;
        return;
    }
    if (status == 0) return;  // FTP server replies
    if (line.isEmpty()) {
        headersEnded();
        return;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) return;
    const QByteArray name = line.left(colon).trimmed().toLower();
    if (!headerField(name, line.mid(colon + 1).trimmed()))
        refuse(Strings::szNetBadLength, InternetFailure::Kind::Permanent);
}

// Takes one header of the reply; false for a length that cannot be right.
bool InternetFile::Private::headerField(const QByteArray& name, const QByteArray& value) {
    if (name == "content-length") {
        // Two lengths that disagree leave no way to know where the file ends.
        const qint64 length = lengthValue(value);
        if (length < 0 || (!contentLength.isEmpty() && lengthValue(contentLength) != length))
            return false;
        contentLength = value;
    } else if (name == "content-range") {
        contentRange = value;
    } else if (name == "content-type") {
        contentType = value;
    } else if (name == "retry-after") {
        retryAfter = value;
    } else if (name == "location") {
        hasLocation = !value.isEmpty();
    } else if (name == "content-disposition") {
        contentDisposition = value;
    } else if (name == "etag") {
        etag = value;
    } else if (name == "last-modified") {
        lastModified = value;
    } else if (name == "accept-ranges") {
        acceptRanges = value;
    } else if (name == "www-authenticate") {
        challenged = true;
    }
    return true;
}

void InternetFile::Private::headersEnded() {
    // Interim replies and redirects that libcurl follows are not the reply of the open, nor is
    // the first challenge for the login, which libcurl answers with a second request.
    const bool redirect = status >= 300 && status < 400 && hasLocation;
    const bool answered =
        status == 401 && challenged && unauthorized == 1 && session && session->options().useLogin;
    if (status >= 200 && !redirect && !answered) headersDone = true;
    if (status != 206) return;
    qint64 start = -1, end = -1, total = -1;
    if (!parseContentRange(contentRange, start, end, total)) return;
    rangeBytes = end - start + 1;
    if (!contentLength.isEmpty() && lengthValue(contentLength) != rangeBytes)
        refuse(Strings::szNetBadLength, InternetFailure::Kind::Permanent);
}

InternetFile::InternetFile(std::unique_ptr<Private> state) : d(std::move(state)) {}

InternetFile::~InternetFile() = default;

bool InternetFile::QueryContentLength(qint64& length) const {
    if (!d->http || d->openLength < 0) return false;
    length = d->openLength;
    return true;
}

int InternetFile::statusCode() const { return d->http ? d->status : 0; }

QString InternetFile::contentType() const {
    if (!d->http) return {};
    const qsizetype semicolon = d->contentType.indexOf(';');
    return QString::fromLatin1(
               d->contentType.left(semicolon < 0 ? d->contentType.size() : semicolon))
        .trimmed()
        .toLower();
}

QByteArray InternetFile::retryAfter() const { return d->http ? d->retryAfter : QByteArray(); }

qint64 InternetFile::announcedLength() const { return d->openLength; }

qint64 InternetFile::dataStart() const { return d->dataFrom; }

bool InternetFile::isPart(qint64 first, qint64 last, qint64 total) const {
    qint64 start = -1, end = -1, whole = -1;
    return d->http && d->status == 206 && parseContentRange(d->contentRange, start, end, whole) &&
           start == first && end == last && whole == total;
}

QByteArray InternetFile::replyHeader(const QByteArray& name) const {
    if (name == "content-disposition") return d->contentDisposition;
    if (name == "etag") return d->etag;
    if (name == "last-modified") return d->lastModified;
    if (name == "accept-ranges") return d->acceptRanges;
    return {};
}

void InternetFile::Private::reopenFromStart() {
    InternetFailure why;
    start(-1);
    if (waitOpened(&why) && acceptOpenedReply(&why)) return;
    stop();
    failure = why.reason;
    refusedKind = why.kind;
}

bool InternetFile::Seek(qint64 offset, const QByteArray& ifRange) {
    d->endReceiving();
    d->ifRange = ifRange;
    if (!d->session || d->session->aborted() || !d->failure.isEmpty()) return false;
    // The open already asked for this range: its reply stands.
    if (offset > 0 && d->delivered == 0 && (d->dataFrom == offset || d->refusedFrom == offset)) {
        d->ifRange.clear();
        return d->dataFrom == offset;
    }
    if (offset <= 0 || (d->http && (d->openLength < 0 || (d->status != 200 && d->dataFrom == 0)))) {
        // Nothing to ask the server for: the data from 0 is what stands (or starts again).
        if (d->delivered > 0 || d->dataFrom > 0) d->reopenFromStart();
        return offset == 0 && d->failure.isEmpty();
    }
    d->start(offset);
    if (!d->waitOpened(nullptr)) {
        d->reopenFromStart();
        return false;
    }
    d->ifRange.clear();
    if (!d->http) {
        d->dataFrom = offset;
        return true;
    }
    qint64 total = -1;
    if (d->restOfFileFrom(offset, &total) && total == d->openLength) {
        d->dataFrom = offset;
        return true;
    }
    // A 200 to a range request is the whole file from its first byte; anything else is not.
    if (d->status != 200) d->reopenFromStart();
    return false;
}

bool InternetFile::Private::awaitData() {
    giveBackLent();
    receiveAloneWhenBig();
    if (receiving) {
        if (awaitReceived()) return true;
        endReceiving();  // the end, a failure or an abort: the rest as without the thread
    }
    if (session && session->aborted()) {
        fail(CURLE_ABORTED_BY_CALLBACK);
        failure = Strings::szNetAborted;
        ring.clear();
    }
    if (ring.size() == 0) {
        if (!failure.isEmpty()) throw InternetError(failure, refusedKind);
        waitForData();
    }
    if (ring.size() > 0) return true;
    if (failure.isEmpty() && done && result == CURLE_OK) {
        // A part that ended before its announced last byte is not the part.
        if (rangeBytes < 0 || bodyBytes == rangeBytes) return false;
        refuse(Strings::szNetRangeMismatch, InternetFailure::Kind::Transient);
    }
    throw InternetError(failureReason(), failureKind());
}

void InternetFile::Private::giveBackLent() {
    if (lent == 0) return;
    if (!receiving) {
        ring.drop(lent);
        taken(std::exchange(lent, 0));
        return;
    }
    std::lock_guard lock(session->d->handOff);
    ring.drop(std::exchange(lent, 0));
    wakeReceiverWhenFree();
}

// Under handOff.
void InternetFile::Private::wakeReceiverWhenFree() {
    if (spaceWanted > 0 && ring.space() >= spaceWanted) session->d->handOffChanged.notify_all();
}

void InternetFile::Private::taken(std::size_t count) {
    unpauseWhenDrained();
    sincePump += qint64(count);
    if (sincePump >= kPumpEveryBytes && !paused && !done && session) {
        sincePump = 0;
        session->d->perform();
    }
}

// Once per request, between reads (nothing lent), while libcurl runs on.
void InternetFile::Private::receiveAloneWhenBig() {
    if (receiving || receiverTried || delivered < InternetFile::kReceiveAloneAfter || done ||
        !easy || !session || !failure.isEmpty())
        return;
    receiverTried = true;
    ring.takeWhole();
    receiverEnded = stopReceiving = false;
    receiving = true;
    try {
        receiver = WorkerThreads::start([this] { receive(); });
    } catch (const std::system_error&) {
        receiving = false;  // refused: this thread receives as before
    }
}

void InternetFile::Private::receive() {
    InternetSession::Private& shared = *session->d;
    if (paused) {
        // The chunk libcurl held back comes now, into the space the reader frees.
        paused = false;
        pendingBytes = 0;
        lastActivity = Clock::now();
        curl_easy_pause(easy, CURLPAUSE_CONT);
    }
    waitUntil([this, &shared] {
        std::lock_guard lock(shared.handOff);
        return done || stopReceiving;
    });
    {
        std::lock_guard lock(shared.handOff);
        receiverEnded = true;
    }
    shared.handOffChanged.notify_all();
}

bool InternetFile::Private::awaitReceived() {
    InternetSession::Private& shared = *session->d;
    std::unique_lock lock(shared.handOff);
    dataWanted = true;
    shared.handOffChanged.wait(
        lock, [this] { return ring.size() > 0 || receiverEnded || session->aborted(); });
    dataWanted = false;
    return ring.size() > 0 && !session->aborted();
}

void InternetFile::Private::endReceiving() {
    if (!receiving) return;
    InternetSession::Private& shared = *session->d;
    {
        std::lock_guard lock(shared.handOff);
        stopReceiving = true;
    }
    shared.handOffChanged.notify_all();
    curl_multi_wakeup(shared.multi);
    receiver.join();
    receiving = false;
}

std::size_t InternetFile::Private::copyOut(char* buffer, std::size_t maxBytes) {
    if (!receiving) {
        const std::size_t count = ring.read(buffer, maxBytes);
        taken(count);
        return count;
    }
    std::lock_guard lock(session->d->handOff);
    const std::size_t count = ring.read(buffer, maxBytes);
    wakeReceiverWhenFree();
    return count;
}

std::size_t InternetFile::Private::lendOut(const char*& data, std::size_t maxBytes) {
    if (!receiving) return lent = ring.front(data, maxBytes);
    std::lock_guard lock(session->d->handOff);
    return lent = ring.front(data, maxBytes);
}

qint64 InternetFile::Read(char* buffer, qint64 maxBytes) {
    if (!d->awaitData() || maxBytes <= 0) return 0;
    const std::size_t count = d->copyOut(buffer, std::size_t(maxBytes));
    d->delivered += qint64(count);
    return qint64(count);
}

// The bytes stay in the ring until the next call: nothing runs libcurl on this thread
// meanwhile, and a receiving thread only fills the space behind them.
qint64 InternetFile::ReadInPlace(const char*& data, qint64 maxBytes) {
    data = nullptr;
    if (!d->awaitData() || maxBytes <= 0) return 0;
    d->delivered += qint64(d->lendOut(data, std::size_t(maxBytes)));
    return qint64(d->lent);
}

void InternetFile::Close() {
    d->endReceiving();
    d->stop();
    d->ring.clear();
    d->lent = 0;
    if (d->failure.isEmpty()) d->failure = Strings::szNetClosed;
}
