#include "engine/DownloadRun.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <exception>

#include "app/AppSettings.h"
#include "app/AppSettingsStore.h"
#include "app/ProxyAddress.h"
#include "app/ProxyDiscovery.h"
#include "app/SystemProxySource.h"
#include "engine/ContentDisposition.h"
#include "engine/DownloadHost.h"
#include "engine/DownloadTarget.h"
#include "engine/LocalFile.h"
#include "engine/LocalFileNamer.h"
#include "engine/ProgressFigures.h"
#include "engine/RangePlanner.h"
#include "engine/RateLimiter.h"
#include "engine/RetryDelay.h"
#include "engine/SplitTransfer.h"
#include "engine/TransferSlots.h"
#include "platform/InternetFile.h"
#include "platform/InternetSession.h"
#include "platform/MessageStyle.h"
#include "platform/ParseUrl.h"
#include "res/EngineStrings.h"
#include "res/QueueStrings.h"

// The URL being fetched and what the run knows of it.
struct DownloadRun::Item {
    Item(const Entry& e, int i) : entry(e), index(i) {}
    const Entry& entry;
    int index;
    AppSettings settings;  // the values in force when the URL started
    ParsedUrl parsed;
    QString fileName;
    std::unique_ptr<DownloadTarget> target;  // the local file over all attempts
    qint64 contentLength = -1;
    qint64 received = 0;
    qint64 resumedFrom = 0;       // bytes on disk before the attempt, kept by a resume
    int shownPosition = -1;       // the percentage the caption shows
    QString info;                 // the reason given with the URL when it goes back to the queue
    QString why;                  // why the last attempt failed
    QString details;              // the server's own words on the failure, when it gave any
    int unknownHostFailures = 0;  // attempts in a row that found no host
    std::optional<std::chrono::seconds> retryAfter;  // the server's wish for the next wait
    bool oneConnection = false;  // the server refused a part: the URL goes on with one
    bool againAtOnce = false;    // the attempt ended only to go on another way: no retry counted
};

namespace {

bool isHttp(int service) {
    return service == ParsedUrl::ServiceHttp || service == ParsedUrl::ServiceHttps;
}

bool isWeb(int service) { return isHttp(service) || service == ParsedUrl::ServiceFtp; }

// Whether the window goes on with its next URL. A failure the user is told of in a box ends
// the run; without boxes only a cancel does.
bool goesOn(DownloadRun::Outcome outcome, bool boxes) {
    using O = DownloadRun::Outcome;
    if (!boxes) return outcome != O::Cancelled;
    return outcome == O::Done || outcome == O::LocalFailed || outcome == O::BrokeOff ||
           outcome == O::NotAttempted;
}

// "what: the reason", the reason's first letter made small as inside a sentence.
QString withReason(const QString& what, QString reason) {
    if (reason.isEmpty()) return what;
    if (reason.size() > 1 && reason[0].isUpper() && !reason[1].isUpper())
        reason[0] = reason[0].toLower();
    return Strings::szReasonFormat.arg(what, reason);
}

// The sound file chosen on the Downloads page when it names one by its path, else the
// built-in sound (the default entry names the built-in file).
QString doneSound(const QString& soundFile) {
    return QDir::isAbsolutePath(soundFile) ? soundFile : Strings::szDoneSound;
}

QString joinedPath(const QString& directory, const QString& fileName) {
    if (directory.isEmpty() || directory.endsWith(u'/')) return directory + fileName;
    return directory + u'/' + fileName;
}

}  // namespace

DownloadRun::DownloadRun(DownloadHost& host, AppSettingsStore& settings)
    : m_host(host),
      m_settings(settings),
      m_now([] { return QDateTime::currentSecsSinceEpoch(); }),
      m_retryBase(RetryDelay::kBase),
      m_limiter(&RateLimiter::shared()),
      m_limitGroup(m_limiter->addGroup()) {}

DownloadRun::~DownloadRun() { m_limiter->removeGroup(m_limitGroup); }

void DownloadRun::setRateLimiter(RateLimiter& limiter) {
    m_limiter->removeGroup(m_limitGroup);
    m_limiter = &limiter;
    m_limitGroup = limiter.addGroup();
}

void DownloadRun::AddItem(const QString& url, const QString& comment,
                          std::shared_ptr<const DownloadRecord> record) {
    m_items.push_back({url, comment, std::move(record)});
}

void DownloadRun::run() {
    for (int index = 0; index < m_items.size(); ++index) {
        m_received = 0;
        m_current = index;
        const Outcome outcome = fetchItem(index);
        if (!goesOn(outcome, m_settings.snapshot().m_bShowErrorBoxes != 0)) {
            // The URLs not fetched go back too, so the user's queue stays whole.
            giveBackFrom(index + 1);
            m_host.closeWindow();
            return;
        }
    }
    const AppSettings settings = m_settings.snapshot();
    if (settings.m_bPlaySound) m_host.playSound(doneSound(settings.m_strSoundFile));
    m_host.closeWindow();
}

void DownloadRun::cancel() {
    m_cancel = true;
    TransferSlots::shared().wakeAll();
    std::lock_guard lock(m_mutex);
    if (m_session) m_session->Abort();
    if (m_split) m_split->cancel();
    m_wake.notify_all();
}

DownloadRun::Outcome DownloadRun::fetchItem(int index) {
    const Entry& entry = m_items[index];
    Item item{entry, index};
    item.settings = m_settings.snapshot();
    ParseUrl(entry.url, item.parsed);
    item.fileName = LocalFileNamer::fileNameFromUrl(item.parsed.object, item.parsed.server);
    m_host.setCaption(Strings::szCaptionPrefix + item.fileName);
    m_host.setStatusText(Strings::szConnectPrefix + item.parsed.server + QStringLiteral("..."));
    report(item, ItemReport::State::Connecting);

    Outcome outcome = Outcome::Unsupported;
    if (refused(item)) {
        tellUser(item, Strings::szUnsupportedMessage, QString(), Modal::MbOk);
    } else if (item.settings.m_nRetries < 0) {
        outcome = Outcome::NotAttempted;
    } else if (std::unique_ptr<InternetSession> session = makeSession(item)) {
        outcome = runAttempts(item, *session);
        dropSession();
    } else {
        item.info = Strings::szCannotOpenPrefix + entry.url;
        outcome = Outcome::OpenFailed;
    }
    // The name is free for other windows during the pause after the URL.
    if (item.target) item.target->release();
    finishItem(item, outcome);
    return outcome;
}

// Through a proxy only web addresses go; local files are never read as downloads.
bool DownloadRun::refused(const Item& item) const {
    if (item.parsed.service == ParsedUrl::ServiceFile) return true;
    return item.settings.m_nUseProxy != 0 && !isWeb(item.parsed.service);
}

InternetSessionOptions DownloadRun::sessionOptions(const Item& item) {
    const AppSettings& s = item.settings;
    InternetSessionOptions options;
    if (s.m_nUseProxy) {
        const bool ftp = item.parsed.service == ParsedUrl::ServiceFtp;
        options.access = InternetSessionOptions::Access::Proxy;
        options.proxy = ProxyAddress::compose(ftp ? s.m_strFtpProxy : s.m_strHttpProxy,
                                              ftp ? s.m_nFtpProxyPort : s.m_nHttpProxyPort);
        // The system's proxy goes with the system's exceptions; a proxy of the user's own
        // carries every address.
        if (ProxyDiscovery::isSystemProxy(s, ftp, SystemProxySource::fromProcessEnvironment()))
            options.noProxy = SystemProxySource::noProxyFromProcessEnvironment();
    }
    options.connectTimeoutMs = qint64(s.m_nConnectTimeout) * 1000;
    options.receiveTimeoutMs = qint64(s.m_nReceiveTimeout) * 1000;
    if (s.m_bUseLogin) {
        options.useLogin = true;
        options.userName = s.m_strUserName;
        options.password = s.m_strPassword;
    }
    return options;
}

std::unique_ptr<InternetSession> DownloadRun::makeSession(const Item& item) {
    std::unique_ptr<InternetSession> session;
    try {
        session = std::make_unique<InternetSession>(sessionOptions(item));
    } catch (const std::exception&) {
        return nullptr;
    }
    std::lock_guard lock(m_mutex);
    m_session = session.get();
    // A cancel that came before the session existed still ends its first wait at once.
    if (m_cancel) m_session->Abort();
    return session;
}

void DownloadRun::dropSession() {
    std::lock_guard lock(m_mutex);
    m_session = nullptr;
}

DownloadRun::Outcome DownloadRun::runAttempts(Item& item, InternetSession& session) {
    for (int attempt = 0;; ++attempt) {
        const bool last = attempt >= item.settings.m_nRetries;
        std::optional<Outcome> outcome;
        {
            const TransferSlots::Held slot(slotRequest(item));
            if (!slot.held()) return Outcome::Cancelled;
            outcome = runAttempt(item, session, last);
        }
        if (outcome) return *outcome;
        if (std::exchange(item.againAtOnce, false)) {
            --attempt;
            continue;
        }
        report(item, ItemReport::State::Retrying, item.why);
        m_host.setCaption(Strings::szCaptionPrefix + item.fileName + Strings::szRetrySeparator +
                          QString::number(attempt + 1));
        if (!waitBeforeRetry(item, attempt)) return Outcome::Cancelled;
        m_host.setStatusText(Strings::szConnectPrefix + item.parsed.server + QStringLiteral("..."));
    }
}

// While the other windows' transfers use up MaxRunning, the window and its entry say so.
TransferSlots::Request DownloadRun::slotRequest(const Item& item) {
    TransferSlots::Request request;
    request.limit = [this] { return m_settings.snapshot().m_nMaxRunning; };
    request.stop = [this] { return m_cancel.load(); };
    request.waiting = [this, &item] {
        m_host.setStatusText(Strings::szWaitingForSlot);
        report(item, ItemReport::State::WaitingForSlot);
    };
    return request;
}

// The back-off before the next attempt, or longer when the server asked for it; the status
// counts the seconds down. Waits on the run's wake-up, so a cancel ends it at once (false).
bool DownloadRun::waitBeforeRetry(Item& item, int failedAttempt) {
    using namespace std::chrono;
    const double spread = QRandomGenerator::global()->generateDouble() * 2 - 1;
    milliseconds wait = RetryDelay::backoff(failedAttempt, m_retryBase, spread);
    if (item.retryAfter) wait = std::max<milliseconds>(wait, *item.retryAfter);
    item.retryAfter.reset();
    const QString attempts = QString::number(qint64(item.settings.m_nRetries) + 1);
    const WaitClock::time_point end = m_waits->now() + wait;
    for (;;) {
        if (m_cancel) return false;
        const steady_clock::duration left = end - m_waits->now();
        if (left <= steady_clock::duration::zero()) return true;
        const seconds shown = ceil<seconds>(left);
        report(item, ItemReport::State::Retrying, item.why, int(shown.count()));
        m_host.setStatusText(
            Strings::szRetryingFormat.arg(shown.count()).arg(failedAttempt + 2).arg(attempts));
        std::unique_lock lock(m_mutex);
        // Wakes when the number shown drops, at the end, or at a cancel.
        if (m_waits->waitUntil(lock, m_wake, end - (shown - 1s),
                               [this] { return m_cancel.load(); }))
            return false;
    }
}

// One attempt; no outcome means the attempt ends in a retry.
std::optional<DownloadRun::Outcome> DownloadRun::runAttempt(Item& item, InternetSession& session,
                                                            bool last) {
    item.contentLength = -1;
    item.received = 0;
    item.resumedFrom = 0;
    item.why.clear();
    InternetFailure failure;
    std::unique_ptr<InternetFile> remote = openRemote(item, session, &failure);
    if (!remote) return openFailed(item, failure, last);
    qint64 length = -1;
    if (isHttp(item.parsed.service) && remote->QueryContentLength(length)) {
        item.contentLength = length;
        m_host.showProgress();
    }
    if (m_cancel) {
        remote->Close();
        return Outcome::Cancelled;
    }
    m_timeItemStart = m_now();

    if (!openLocal(item, *remote)) return Outcome::LocalFailed;
    LocalFile& local = item.target->file();
    local.expectEnd(item.contentLength);
    if (local.held() > 0) publishResumed(item, local.held());
    report(item, ItemReport::State::Downloading);
    m_host.playAnimation();
    if (splitFits(item, *remote))
        return splitTransfer(item, session, std::move(remote), local, last);
    return transfer(item, *remote, local, last);
}

// Big files from servers that serve ranges of one version go over several connections.
bool DownloadRun::splitFits(const Item& item, const InternetFile& remote) const {
    if (item.settings.m_nConnections <= 1 || item.oneConnection || !isHttp(item.parsed.service) ||
        item.contentLength < SplitTransfer::kSmallestFile)
        return false;
    // A speed limit paces one connection; the parts are left to transfers without one.
    if (item.settings.m_nSpeedLimit > 0 || m_limiter->groupLimit(m_limitGroup) > 0) return false;
    const bool ranges = remote.statusCode() == 206 ||
                        (remote.statusCode() == 200 &&
                         remote.replyHeader("accept-ranges").trimmed().toLower() == "bytes");
    const QByteArray etag = remote.replyHeader("etag");
    const bool validator = (!etag.isEmpty() && !etag.startsWith("W/")) ||
                           !remote.replyHeader("last-modified").isEmpty();
    return ranges && validator;
}

void DownloadRun::setSplit(SplitTransfer* split) {
    std::lock_guard lock(m_mutex);
    m_split = split;
    if (split && m_cancel) split->cancel();
}

std::optional<DownloadRun::Outcome> DownloadRun::splitTransfer(Item& item, InternetSession& session,
                                                               std::unique_ptr<InternetFile> remote,
                                                               LocalFile& local, bool last) {
    const int fd = local.beginPositioned();
    if (fd < 0) return transfer(item, *remote, local, last);
    const int connections = std::min(item.settings.m_nConnections, SplitTransfer::kMostConnections);
    RangePlanner planner(item.contentLength, connections, {{0, local.held()}});
    SplitTransfer::Source source{item.entry.url, session.options(), item.contentLength,
                                 remote->replyHeader("etag"), remote->replyHeader("last-modified")};
    SplitTransfer split(source, fd, planner);
    setSplit(&split);
    // The open reply serves the first range when its data starts where the file does.
    if (remote->dataStart() != 0 || local.held() != 0) remote.reset();
    int shownConnections = 0;
    std::chrono::steady_clock::time_point recorded = std::chrono::steady_clock::now();
    const SplitTransfer::End end =
        split.run(session, std::move(remote), connections, [&](qint64 written) {
            item.received = written;
            publish(item, ProgressFigures::afterBlock(attempt(item), m_now()));
            if (split.running() != shownConnections && split.running() > 0) {
                shownConnections = split.running();
                m_host.setStatusText(Strings::szSplitStatusFormat.arg(shownConnections));
            }
            // Once a second the file records how far it is whole, for a crash.
            const auto now = std::chrono::steady_clock::now();
            if (now - recorded < std::chrono::seconds(1)) return;
            recorded = now;
            local.recordWhole(split.wholePrefix());
        });
    setSplit(nullptr);
    return splitEnded(item, split, int(end), local, last);
}

std::optional<DownloadRun::Outcome> DownloadRun::splitEnded(Item& item, SplitTransfer& split,
                                                            int end, LocalFile& local, bool last) {
    using End = SplitTransfer::End;
    const bool cut = local.endPositioned(split.wholePrefix());
    item.received = local.held();
    if (!cut) return writeFailed(item, local);
    switch (End(end)) {
        case End::Done:
            if (!local.close(true)) return writeFailed(item, local);
            publish(item, ProgressFigures::atEnd(attempt(item), m_now()));
            return Outcome::Done;
        case End::Cancelled:
            local.close();
            return Outcome::Cancelled;
        case End::WriteFailed:
            item.info = Strings::szReasonFormat.arg(Strings::szCannotWritePrefix + local.path(),
                                                    split.reason());
            item.why = item.info;
            local.close();
            return Outcome::LocalFailed;
        case End::RangesRefused:
            // The rest comes over one connection from the first byte missing, at once.
            item.oneConnection = true;
            item.againAtOnce = true;
            break;
        case End::Changed:
        case End::Broke:
            break;
    }
    local.close();
    item.why = split.reason();
    if (m_cancel) return Outcome::Cancelled;
    if (item.againAtOnce || !last) return std::nullopt;
    item.info = Strings::szBrokeOffFormat.arg(QString::number(item.received), item.why);
    return Outcome::BrokeOff;
}

// A file known to continue is asked for by range at once; otherwise the reply decides.
std::unique_ptr<InternetFile> DownloadRun::openRemote(Item& item, InternetSession& session,
                                                      InternetFailure* failure) {
    if (!item.target) {
        item.target = std::make_unique<DownloadTarget>(
            item.settings.m_nExistingFile, item.settings.m_strDownloadDir, item.entry.url);
        if (const DownloadRecord* record = item.entry.record.get(); record && record->hasFile())
            item.target->continueOwn(record->path,
                                     {item.entry.url, record->etag, record->lastModified});
    }
    if (isHttp(item.parsed.service))
        if (std::optional<DownloadTarget::Resume> resume =
                item.target->plannedResume(item.fileName))
            return session.OpenURLFrom(item.entry.url, failure, resume->from, resume->validator);
    return session.OpenURL(item.entry.url, failure);
}

// Failures that no attempt mends end the URL at once: a refused login or certificate, a scheme
// not spoken, a reply that cannot be the file, and a host name that was not found twice.
std::optional<DownloadRun::Outcome> DownloadRun::openFailed(Item& item,
                                                            const InternetFailure& failure,
                                                            bool last) {
    item.why = failure.reason;
    if (m_cancel) return Outcome::Cancelled;
    using Kind = InternetFailure::Kind;
    item.unknownHostFailures = failure.kind == Kind::UnknownHost ? item.unknownHostFailures + 1 : 0;
    const bool permanent = failure.kind == Kind::Permanent || item.unknownHostFailures > 1;
    if (!last && !permanent) return std::nullopt;
    item.info = withReason(Strings::szCannotOpenPrefix + item.entry.url, failure.reason);
    return Outcome::OpenFailed;
}

// The attempt's local file, chosen by the first attempt of the URL; false, with the reason in
// the information text, on a local failure.
bool DownloadRun::openLocal(Item& item, InternetFile& remote) {
    const AppSettings& s = item.settings;
    const QString wanted = wantedName(item, remote);
    const DownloadTarget::Result result = item.target->open(remote, wanted);
    if (result == DownloadTarget::Result::FolderFailed) {
        item.info = item.target->errorString();
        // One message per folder and run; the later URLs say it in their information text.
        if (m_failedFolder != s.m_strDownloadDir) {
            m_failedFolder = s.m_strDownloadDir;
            tellUser(item, item.info, QString(), Modal::MbOk | Modal::MbIconHand);
        }
        return false;
    }
    if (result == DownloadTarget::Result::Failed) {
        item.info = Strings::szCannotOpenPrefix + item.target->path() + QStringLiteral(": ") +
                    item.target->errorString();
        return false;
    }
    if (item.target->fileName() != item.fileName) {
        item.fileName = item.target->fileName();
        m_host.setCaption(Strings::szCaptionPrefix + item.fileName);
    }
    return true;
}

// The server's suggestion when it makes one and the user lets it, else the address's name.
QString DownloadRun::wantedName(const Item& item, const InternetFile& remote) const {
    if (item.settings.m_bUseServerFileName) {
        QString suggested = LocalFileNamer::suggestedName(
            ContentDisposition::fileName(remote.replyHeader("content-disposition")));
        if (!suggested.isEmpty()) return suggested;
    }
    return item.fileName;
}

void DownloadRun::publishResumed(Item& item, qint64 size) {
    item.received = size;
    item.resumedFrom = size;
    publish(item, ProgressFigures::atResume(size, item.contentLength));
}

// Taken at the first transfer and kept for the run.
char* DownloadRun::checkedBlock() {
    if (!m_block) m_block.reset(new char[std::size_t(kBlockSize)]);
    return m_block.get();
}

std::optional<DownloadRun::Outcome> DownloadRun::transfer(Item& item, InternetFile& remote,
                                                          LocalFile& local, bool last) {
    char* const block = checkedBlock();
    bool anyBlock = false;
    const RateLimiter::Lease lease(*m_limiter, m_limitGroup);
    for (;;) {
        // The checked blocks are cut as ever, into the run's block; the rest is taken in large
        // pieces where it was received, without a copy.
        const bool checked = ErrorPageCheck::appliesTo(item.received);
        const char* data = block;
        qint64 count =
            paced(lease.handle(),
                  checked ? kBlockSize : local.blockToBoundary(InternetFile::kLargestRead));
        try {
            if (count > 0)
                count = checked ? remote.Read(block, count) : remote.ReadInPlace(data, count);
        } catch (const InternetError& error) {
            return readBroke(item, local, error, last);
        }
        if (count == 0 && !m_cancel) {
            if (!local.comparing()) break;
            // The server's file ends before the local one: it is not the same file.
            if (!item.target->restartWhole(remote)) return restartFailed(item, local, last);
            item.received = item.resumedFrom = 0;
            continue;
        }
        if (m_cancel) {
            local.close();
            remote.Close();
            return Outcome::Cancelled;
        }
        if (checked) {
            const ErrorPageCheck::Verdict verdict =
                ErrorPageCheck::check(remote.statusCode(), remote.contentType(), block, count);
            if (verdict.kind != ErrorPageCheck::Kind::Clean)
                return pageFound(item, verdict, remote, local, last);
        }
        anyBlock = true;
        m_limiter->consume(lease.handle(), count);
        if (!local.write(data, count)) {
            if (!local.mismatch()) return writeFailed(item, local);
            // The server's bytes differ from the file's tail: nothing is spliced on.
            if (!item.target->restartWhole(remote)) return restartFailed(item, local, last);
            item.received = item.resumedFrom = 0;
            continue;
        }
        item.received = local.held();
        publish(item, ProgressFigures::afterBlock(attempt(item), m_now()));
    }
    // An error status with an empty page is an error page all the same.
    if (!anyBlock && item.received == 0) {
        const ErrorPageCheck::Verdict verdict =
            ErrorPageCheck::check(remote.statusCode(), remote.contentType(), block, 0);
        if (verdict.kind != ErrorPageCheck::Kind::Clean)
            return pageFound(item, verdict, remote, local, last);
    }
    if (!local.close(true)) return closeFailed(item, local);
    publish(item, ProgressFigures::atEnd(attempt(item), m_now()));
    return Outcome::Done;
}

// How many of `wanted` bytes the next read may take under the speed limits, after a wait
// that a cancel ends (0). SpeedLimit is read again a few times a second, so a change reaches
// running transfers at once.
qint64 DownloadRun::paced(int handle, qint64 wanted) {
    using namespace std::chrono;
    for (;;) {
        if (m_cancel) return 0;
        const steady_clock::time_point now = steady_clock::now();
        if (now - m_limitRead >= RateLimiter::kPeriod) {
            m_limitRead = now;
            m_limiter->setTotal(qint64(std::max(0, m_settings.snapshot().m_nSpeedLimit)) * 1024);
        }
        if (const qint64 allowed = m_limiter->allowance(handle, wanted)) return allowed;
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, m_limiter->waitFor(handle, wanted),
                        [this] { return m_cancel.load(); });
    }
}

std::optional<DownloadRun::Outcome> DownloadRun::pageFound(Item& item,
                                                           const ErrorPageCheck::Verdict& verdict,
                                                           InternetFile& remote, LocalFile& local,
                                                           bool last) {
    // Nothing of the page is written; what earlier blocks wrote stays.
    local.close();
    const bool retry = verdict.kind == ErrorPageCheck::Kind::Retry;
    item.why = verdict.message;
    if (retry && !last) {
        item.retryAfter =
            RetryDelay::retryAfter(remote.retryAfter(), QDateTime::currentDateTimeUtc());
        return std::nullopt;
    }
    remote.Close();
    item.info = remote.statusCode() > 0 ? Strings::szErrorPageStatusFormat.arg(remote.statusCode())
                                        : Strings::szErrorPageInfo;
    item.details = verdict.message;
    if (retry)
        tellUser(item, verdict.message, QString(), Modal::MbOk);
    else
        tellUser(item, verdict.message, Strings::szErrorPageCaption,
                 Modal::MbOk | Modal::MbIconHand);
    return Outcome::ErrorPage;
}

// What arrived stays on disk, so a resume can finish the file later.
std::optional<DownloadRun::Outcome> DownloadRun::readBroke(Item& item, LocalFile& local,
                                                           const InternetError& error, bool last) {
    local.close();
    item.why = QString::fromStdString(error.what());
    if (m_cancel) return Outcome::Cancelled;
    if (!last && error.kind() != InternetFailure::Kind::Permanent) return std::nullopt;
    item.info = Strings::szBrokeOffFormat.arg(QString::number(item.received), item.why);
    return Outcome::BrokeOff;
}

std::optional<DownloadRun::Outcome> DownloadRun::restartFailed(Item& item, LocalFile& local,
                                                               bool last) {
    item.info = Strings::szCannotOpenPrefix + item.target->path() + QStringLiteral(": ") +
                item.target->errorString();
    local.close();
    if (m_cancel) return Outcome::Cancelled;
    if (!last) return std::nullopt;
    return Outcome::LocalFailed;
}

// The disk refused the data (full, read-only, a size limit): another attempt would not fare
// better, so the URL ends at once with the system's reason.
std::optional<DownloadRun::Outcome> DownloadRun::writeFailed(Item& item, LocalFile& local) {
    // The system's own words, as it gives them.
    item.info = Strings::szReasonFormat.arg(Strings::szCannotWritePrefix + local.path(),
                                            local.errorString());
    item.why = item.info;
    local.close();
    if (m_cancel) return Outcome::Cancelled;
    return Outcome::LocalFailed;
}

// The last step before Done: the file must still be where it was written, with all its bytes.
DownloadRun::Outcome DownloadRun::closeFailed(Item& item, LocalFile& local) {
    if (!local.vanished()) return *writeFailed(item, local);
    item.info = Strings::szReasonFormat.arg(Strings::szCannotFinishPrefix + local.path(),
                                            local.errorString());
    item.why = item.info;
    return Outcome::LocalFailed;
}

ProgressFigures::Attempt DownloadRun::attempt(const Item& item) const {
    return {item.received, item.resumedFrom, item.contentLength, m_timeItemStart.load()};
}

// Hands the figures on; the caption leads with the percentage whenever that changes.
void DownloadRun::publish(Item& item, const ProgressSample& sample) {
    m_received = sample.received;
    m_host.publishProgress(sample);
    if (!sample.position || *sample.position == item.shownPosition) return;
    item.shownPosition = *sample.position;
    m_host.setCaption(Strings::szPercentCaptionFormat.arg(item.shownPosition).arg(item.fileName));
}

// A box about the URL, when the user wants them; the window and its entry say what it waits
// for until the box is closed.
void DownloadRun::tellUser(const Item& item, const QString& text, const QString& caption,
                           int style) {
    if (!item.settings.m_bShowErrorBoxes) return;
    m_host.stopAnimation();
    m_host.setStatusText(Strings::szWaitingForMessage);
    report(item, ItemReport::State::WaitingForUser);
    m_host.messageBox(text, caption, style | Modal::MbOwnerModal);
}

void DownloadRun::report(const Item& item, ItemReport::State state, const QString& reason,
                         int retryInSeconds) {
    ItemReport r;
    r.index = item.index;
    r.state = state;
    r.fileName = item.fileName;
    if (state != ItemReport::State::Connecting)
        r.path = item.target && !item.target->fileName().isEmpty()
                     ? item.target->path()
                     : joinedPath(item.settings.m_strDownloadDir, item.fileName);
    if (item.target && item.target->hasChosen()) {
        r.holdsFile = true;
        r.etag = item.target->origin().etag;
        r.lastModified = item.target->origin().lastModified;
    }
    r.reason = reason;
    if (state == ItemReport::State::Failed) r.details = item.details;
    r.retryInSeconds = retryInSeconds;
    r.limitGroup = m_limitGroup;
    r.received = item.received;
    r.contentLength = item.contentLength;
    m_host.reportItem(r);
}

void DownloadRun::finishItem(const Item& item, Outcome outcome) {
    const QString& url = item.entry.url;
    const QString& comment = item.entry.comment;
    switch (outcome) {
        case Outcome::Done:
            report(item, ItemReport::State::Done);
            m_host.logDone(url, comment);
            m_host.stopAnimation();
            m_host.setStatusText(Strings::szDoneFormat.arg(item.received));
            pauseAfterItem(item);
            return;
        case Outcome::LocalFailed:
        case Outcome::BrokeOff:
            report(item, ItemReport::State::Failed, item.info);
            m_host.stopAnimation();
            m_host.setStatusText(item.info);
            m_host.giveBack(url, item.info, comment);
            pauseAfterItem(item);
            return;
        case Outcome::OpenFailed:
            report(item, ItemReport::State::Failed, item.info);
            m_host.stopAnimation();
            m_host.setStatusText(item.info);
            m_host.giveBack(url, item.info, comment);
            return;
        case Outcome::Unsupported:
            report(item, ItemReport::State::Failed, Strings::szUnsupportedInfo);
            m_host.setStatusText(Strings::szUnsupportedInfo);
            m_host.giveBack(url, Strings::szUnsupportedInfo, comment);
            return;
        case Outcome::Cancelled: {
            report(item, ItemReport::State::Cancelled);
            // The partial file stays, and starting the row again continues it.
            const bool partial = item.target && item.target->hasChosen() && item.received > 0;
            m_host.giveBack(url,
                            partial ? Strings::szCancelledPartFormat.arg(item.received) : QString(),
                            comment);
            return;
        }
        case Outcome::ErrorPage:
            report(item, ItemReport::State::Failed, item.info);
            m_host.stopAnimation();
            m_host.setStatusText(item.info);
            m_host.giveBack(url, item.info, comment);
            return;
        case Outcome::NotAttempted:
            report(item, ItemReport::State::Failed, Strings::szNoAttemptInfo);
            m_host.setStatusText(Strings::szNoAttemptInfo);
            m_host.giveBack(url, Strings::szNoAttemptInfo, comment);
            return;
    }
}

void DownloadRun::giveBackFrom(int index) {
    for (; index < m_items.size(); ++index) {
        ItemReport r;
        r.index = index;
        r.state = ItemReport::State::Cancelled;
        m_host.reportItem(r);
        m_host.giveBack(m_items[index].url, QString(), m_items[index].comment);
    }
}

void DownloadRun::pauseAfterItem(const Item& item) {
    const std::chrono::milliseconds pause =
        m_pause.value_or(std::chrono::milliseconds(std::max(0, item.settings.m_nPauseAfterUrl)));
    if (pause.count() == 0) return;
    std::unique_lock lock(m_mutex);
    m_waits->waitUntil(lock, m_wake, m_waits->now() + pause, [this] { return m_cancel.load(); });
}

unsigned DownloadThreadProc(DownloadRun* run) {
    run->run();
    return 0;
}
