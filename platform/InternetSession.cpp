/*
 * Opens URLs over one libcurl multi handle and hands back files that are ready to read. An open
 * starts the request, waits for the headers and checks the reply, and only then records where the
 * data begins and how long it is; a failure stops the transfer and passes on the reason. perform()
 * reports finished transfers to their files, while the socket callbacks keep the set that
 * lastByteArrival() asks about. Abort() sets a flag that every open checks first, then wakes
 * whoever waits.
 */
#include "platform/InternetSession.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/InternetPrivate.h"
#include "res/NetStrings.h"

InternetSession::InternetSession(InternetSessionOptions options)
    : m_options(std::move(options)), d(std::make_unique<Private>()) {
    // A null handle isn't reported here; refusesOpen() turns it into a failed open.
    d->multi = curl_multi_init();
}

InternetSession::~InternetSession() {
    // Files that outlive their session stop here and fail their later reads.
    for (InternetFile::Private* file : d->files) {
        file->endReceiving();
        file->stop();
        file->ring.clear();
        file->session = nullptr;
        file->failure = Strings::szNetSessionClosed;
    }
    if (d->multi) curl_multi_cleanup(d->multi);
}

std::unique_ptr<InternetFile> InternetSession::OpenURL(const QString& url, QString* error) {
    InternetFailure failure;
    std::unique_ptr<InternetFile> file = OpenURL(url, &failure);
    if (!file && error) *error = failure.reason;
    return file;
}

std::unique_ptr<InternetFile> InternetSession::OpenURL(const QString& url,
                                                       InternetFailure* failure) {
    return OpenURLFrom(url, failure, 0, {});
}

// An aborted session, or one whose set-up failed, opens nothing; the failure says which.
bool InternetSession::refusesOpen(InternetFailure* failure) const {
    if (!aborted() && d->multi) return false;
    if (failure) {
        *failure = InternetFailure{};
        failure->reason = aborted() ? Strings::szNetAborted : Strings::szNetOther;
    }
    return true;
}

std::unique_ptr<InternetFile> InternetSession::OpenURLFrom(const QString& url,
                                                           InternetFailure* failure, qint64 from,
                                                           const QByteArray& ifRange) {
    if (refusesOpen(failure)) return nullptr;
    InternetFailure why;
    auto file = std::make_unique<InternetFile::Private>(this, url.toUtf8());
    // Only an HTTP(S) address with a positive offset gets a range; from = 0 or an FTP address
    // becomes a plain request, start(-1).
    const bool ranged = from > 0 && InternetFile::Private::isHttpAddress(file->url);
    if (ranged) {
        file->http = true;
        file->ifRange = ifRange;
    }
    file->start(ranged ? from : -1);
    bool opened = file->waitOpened(&why) && file->acceptOpenedReply(&why);
    file->ifRange.clear();
    qint64 total = -1;
    // With from = 1000, a 206 with exactly the rest sets total and skips this branch; a 200 skips
    // it too, but leaves total at -1.
    if (opened && ranged && (file->status == 206 || file->status == 416) &&
        !file->restOfFileFrom(from, &total)) {
        // A part other than the rest, or a range past the end: the plain request decides.
        file->start(-1);
        opened = file->waitOpened(&why) && file->acceptOpenedReply(&why);
    }
    if (!opened) {
        file->stop();
        if (failure) *failure = why;
        return nullptr;
    }
    // A total of zero or more marks a resumed file, whose data starts at from; otherwise
    // refusedFrom notes the offset that a ranged request asked for in vain.
    file->openLength = total >= 0 ? total : file->replyLength();
    if (total >= 0)
        file->dataFrom = from;
    else if (ranged)
        file->refusedFrom = from;
    return std::unique_ptr<InternetFile>(new InternetFile(std::move(file)));
}

std::unique_ptr<InternetFile> InternetSession::OpenRange(const QString& url, qint64 first,
                                                         qint64 last, const QByteArray& ifRange,
                                                         InternetFailure* failure) {
    if (refusesOpen(failure)) return nullptr;
    InternetFailure why;
    auto file = std::make_unique<InternetFile::Private>(this, url.toUtf8());
    file->http = true;
    file->ifRange = ifRange;
    file->start(first, last);
    // Unlike OpenURLFrom(), no plain request follows: a whole file sent instead of the part is
    // kept, for the caller to tell apart.
    const bool opened = file->waitOpened(&why) && file->acceptOpenedReply(&why);
    file->ifRange.clear();
    if (!opened) {
        file->stop();
        if (failure) *failure = why;
        return nullptr;
    }
    file->openLength = file->replyLength();
    file->dataFrom = first;
    return std::unique_ptr<InternetFile>(new InternetFile(std::move(file)));
}

void InternetSession::Abort() {
    m_aborted.store(true);
    // Taking the lock once orders the flag before a waiter's next look at it.
    { std::lock_guard lock(d->handOff); }
    d->handOffChanged.notify_all();
    // Ends a curl_multi_poll() under way, or the next one if none is; libcurl allows this call
    // from another thread.
    if (d->multi) curl_multi_wakeup(d->multi);
}

void InternetSession::Private::perform() {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        InternetFile::Private* file = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &file);
        // The result is read before finish() runs, because libcurl's message doesn't survive the
        // removal of its handle.
        if (file) file->finish(message->data.result);
    }
}

void InternetSession::Private::poll(int ms) { curl_multi_poll(multi, nullptr, 0, ms, nullptr); }

InternetSession::Private::Clock::time_point InternetSession::Private::lastByteArrival() const {
    const Clock::time_point now = Clock::now();
    // Stays at the clock's epoch when no socket gives a figure. With two sockets idle for 1200 and
    // 300 ms, the result is now minus 300 ms.
    Clock::time_point latest{};
    for (const curl_socket_t socket : sockets) {
        tcp_info info{};
        socklen_t size = sizeof info;
        if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) continue;
        // Before the connection stands the figure means nothing.
        if (info.tcpi_state != TCP_ESTABLISHED && info.tcpi_state != TCP_CLOSE_WAIT) continue;
        latest = std::max(latest, now - std::chrono::milliseconds(info.tcpi_last_data_recv));
    }
    return latest;
}

curl_socket_t InternetSession::Private::onOpenSocket(void* self, curlsocktype purpose,
                                                     curl_sockaddr* address) {
    if (purpose != CURLSOCKTYPE_IPCXN) return CURL_SOCKET_BAD;
    const curl_socket_t socket =
        ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket != CURL_SOCKET_BAD) static_cast<Private*>(self)->sockets.insert(socket);
    return socket;
}

int InternetSession::Private::onCloseSocket(void* self, curl_socket_t socket) {
    // Erased before the close, since the system may give the same number to a new socket straight
    // after.
    static_cast<Private*>(self)->sockets.erase(socket);
    return ::close(socket);
}
