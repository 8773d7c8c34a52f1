#include "platform/InternetSession.h"

#include "platform/InternetPrivate.h"
#include "res/NetStrings.h"

InternetSession::InternetSession(InternetSessionOptions options)
    : m_options(std::move(options)), d(std::make_unique<Private>()) {
    d->multi = curl_multi_init();
}

InternetSession::~InternetSession() {
    // Files that outlive their session stop here and fail their later reads.
    for (InternetFile::Private* file : d->files) {
        file->stop();
        file->ring.clear();
        file->session = nullptr;
        file->failure = Strings::szNetSessionClosed;
    }
    if (d->multi) curl_multi_cleanup(d->multi);
}

std::unique_ptr<InternetFile> InternetSession::OpenURL(const QString& url, QString* error) {
    if (aborted()) {
        if (error) *error = Strings::szNetAborted;
        return nullptr;
    }
    if (!d->multi) {
        if (error) *error = Strings::szNetOther;
        return nullptr;
    }
    auto file = std::make_unique<InternetFile::Private>(this, url.toUtf8());
    file->start(-1);
    if (!file->waitOpened(error)) return nullptr;
    file->openLength = -1;
    qint64 length = -1;
    if (file->http && !file->contentLength.isEmpty()) {
        bool ok = false;
        length = file->contentLength.trimmed().toLongLong(&ok);
        if (!ok || length < 0) length = -1;
    } else if (!file->http && file->easy) {
        // FTP: the size the server gave before the transfer.
        curl_off_t size = -1;
        if (curl_easy_getinfo(file->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) == CURLE_OK)
            length = size;
    }
    file->openLength = length;
    return std::unique_ptr<InternetFile>(new InternetFile(std::move(file)));
}

void InternetSession::Abort() {
    m_aborted.store(true);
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
        if (file) file->finish(message->data.result);
    }
}

void InternetSession::Private::poll(int ms) { curl_multi_poll(multi, nullptr, 0, ms, nullptr); }
