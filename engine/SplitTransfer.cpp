/*
 * Fetches the missing ranges of one file over several connections that write to the same
 * descriptor, each at its own offset. A connection loops in fetch(): it takes a range from the
 * planner, fetches it and releases it, until none is left to take, the transfer ends or too many
 * tries fail in a row. run() does this on the calling thread and helper() on the others; run()
 * then waits for them and turns the shared flags into one End. While threads run, the planner, the
 * reason and the session list are used under m_mutex, and network reads and file writes go on
 * outside it.
 */
#include "engine/SplitTransfer.h"

#include <unistd.h>

#include <QtGlobal>
#include <cerrno>
#include <chrono>
#include <optional>
#include <system_error>

#include "platform/InternetFile.h"
#include "platform/WorkerThreads.h"
#include "res/EngineStrings.h"
#include "res/NetStrings.h"

namespace {
// Failures in a row after which a connection gives up and leaves its ranges to the others.
constexpr int kTriesPerConnection = 3;
constexpr auto kReportEvery = std::chrono::milliseconds(200);
}  // namespace

struct SplitTransfer::Connection {
    InternetSession* session = nullptr;
    std::unique_ptr<InternetFile> first;  // the open reply from byte 0, until it is used
    const std::function<void(qint64)>* report = nullptr;  // the reporting connection only
    std::chrono::steady_clock::time_point reported{};
    int failures = 0;

    void reportNow(qint64 written) {
        if (!report) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - reported < kReportEvery) return;
        reported = now;
        (*report)(written);
    }
};

SplitTransfer::SplitTransfer(Source source, int fd, RangePlanner& planner)
    : m_source(std::move(source)), m_fd(fd), m_planner(planner) {
    // Bytes that are already there count from the start, so a resumed transfer reports the whole
    // amount and not only what it adds.
    m_written = m_planner.writtenBytes();
}

SplitTransfer::~SplitTransfer() {
    cancel();
    for (std::thread& t : m_threads)
        if (t.joinable()) t.join();
}

SplitTransfer::End SplitTransfer::run(InternetSession& session, std::unique_ptr<InternetFile> first,
                                      int connections, const std::function<void(qint64)>& report) {
    Connection own;
    own.session = &session;
    own.first = std::move(first);
    own.report = &report;
    // The calling thread is counted first: with 4 connections the loop starts 3 helpers, and a
    // number outside 1 to 16 is clamped.
    m_running = 1;
    for (int i = 1; i < std::clamp(connections, 1, kMostConnections); ++i) {
        // Counted before the thread starts, so the wait below also covers a helper that has not
        // begun yet.
        ++m_running;
        try {
            m_threads.push_back(WorkerThreads::start([this] { helper(); }));
        } catch (const std::system_error&) {
            --m_running;  // the system gives no more threads: fewer connections
            break;
        }
    }
    fetch(own);
    // Still set only when no range was tried, as when the planner had none to give.
    if (own.first) own.first->Close();
    --m_running;
    {
        // The others finish; the figures go on meanwhile.
        std::unique_lock lock(m_mutex);
        while (m_running.load() > 0) {
            // m_running falls outside the lock, so a notification can come just before this wait;
            // the time limit ends it within 200 ms all the same.
            m_changed.wait_for(lock, kReportEvery);
            // The callback runs without the lock, so it may call reason() or wholePrefix(), which
            // take it.
            lock.unlock();
            report(m_written.load());
            lock.lock();
        }
    }
    // A helper still notifies m_changed after the count has reached 0; the join waits until it no
    // longer touches this object.
    for (std::thread& t : m_threads) t.join();
    m_threads.clear();
    report(m_written.load());
    std::lock_guard lock(m_mutex);
    // The order decides: a cancel wins over an end set by stop(), and that wins over a complete
    // file.
    if (m_cancel) return End::Cancelled;
    if (m_stopped) return m_end;
    if (m_planner.done()) return End::Done;
    if (m_reason.isEmpty()) m_reason = Strings::szNetTransferCut;
    return End::Broke;
}

void SplitTransfer::helper() {
    InternetSession session(m_source.options);
    {
        std::lock_guard lock(m_mutex);
        m_sessions.push_back(&session);
        // A stop or cancel may have gone through the list before this session was in it, so the
        // session is aborted here instead.
        if (m_stopped || m_cancel) session.Abort();
    }
    Connection connection;
    connection.session = &session;
    fetch(connection);
    {
        std::lock_guard lock(m_mutex);
        // Taken out before the session is destroyed, because cancel() and stop() call Abort() on
        // whatever the list holds.
        std::erase(m_sessions, &session);
    }
    --m_running;
    m_changed.notify_all();
}

void SplitTransfer::cancel() {
    // Set before the lock is taken: a helper adding its session either sees the flag or is already
    // in the list below.
    m_cancel = true;
    std::lock_guard lock(m_mutex);
    for (InternetSession* s : m_sessions) s->Abort();
    m_changed.notify_all();
}

qint64 SplitTransfer::wholePrefix() const {
    std::lock_guard lock(m_mutex);
    return m_planner.firstGap();
}

QString SplitTransfer::reason() const {
    std::lock_guard lock(m_mutex);
    return m_reason;
}

void SplitTransfer::stop(End end, const QString& reason) {
    std::lock_guard lock(m_mutex);
    // The first call decides the end. The aborts below make other connections fail, and a later
    // call from one of them changes nothing.
    if (m_stopped) return;
    m_stopped = true;
    m_end = end;
    m_reason = reason;
    for (InternetSession* s : m_sessions) s->Abort();
    m_changed.notify_all();
}

void SplitTransfer::fetch(Connection& connection) {
    while (connection.failures < kTriesPerConnection && !m_cancel) {
        std::optional<RangePlanner::Assignment> assignment;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopped) return;
            assignment = m_planner.take();
        }
        if (!assignment) return;
        const bool progressed = fetchSpan(connection, *assignment);
        {
            std::lock_guard lock(m_mutex);
            m_planner.release(assignment->id);
        }
        // Only failures in a row count: two failures, a range with some bytes and one more failure
        // leave 1, so the connection goes on.
        connection.failures = progressed ? 0 : connection.failures + 1;
    }
}

// True when the range was fetched or got some way; false for a failure without progress.
bool SplitTransfer::fetchSpan(Connection& connection, const RangePlanner::Assignment& assignment) {
    std::unique_ptr<InternetFile> remote = openSpan(connection, assignment.span);
    if (!remote) return false;
    qint64 at = assignment.span.begin;
    bool progressed = false;
    for (;;) {
        qint64 end = 0;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopped) break;
            // Read again in each round, so an end that moves meanwhile takes effect with the next
            // read.
            end = m_planner.endOf(assignment.id);
        }
        if (at >= end || m_cancel) break;
        const char* data = nullptr;
        qint64 count = 0;
        try {
            // With 100 bytes left in the range at most 100 are asked for, even when the reply
            // itself runs on to the end of the file.
            count = remote->ReadInPlace(data, std::min(InternetFile::kLargestRead, end - at));
        } catch (const InternetError& error) {
            std::lock_guard lock(m_mutex);
            m_reason = QString::fromStdString(error.what());
            break;
        }
        if (count == 0) {
            // The reply ended before its range did.
            std::lock_guard lock(m_mutex);
            m_reason = Strings::szNetTransferCut;
            break;
        }
        // The bytes are written before the planner hears of them, so wholePrefix() does not count
        // data that is still only in memory.
        if (!writeAll(data, count, at)) break;
        at += count;
        progressed = true;
        m_written += count;
        {
            std::lock_guard lock(m_mutex);
            m_planner.advance(assignment.id, at);
        }
        connection.reportNow(m_written.load());
    }
    remote->Close();
    return progressed;
}

std::unique_ptr<InternetFile> SplitTransfer::openSpan(Connection& connection,
                                                      const RangePlanner::Span& span) {
    // Moved out on the first call whatever the range is: one that begins at 0 uses the open reply,
    // any other closes it and asks for its own.
    std::unique_ptr<InternetFile> first = std::move(connection.first);
    if (first && span.begin == 0) return first;
    if (first) first->Close();
    // The ETag when there is a strong one, as a single resume sends it.
    QByteArray validator = m_source.etag;
    // A weak ETag cannot vouch for equal bytes in a range request, so the date takes its place.
    if (validator.isEmpty() || validator.startsWith("W/")) validator = m_source.lastModified;
    InternetFailure failure;
    std::unique_ptr<InternetFile> remote =
        connection.session->OpenRange(m_source.url, span.begin, span.end - 1, validator, &failure);
    if (!remote) {
        std::lock_guard lock(m_mutex);
        // An abort from stop() fails the open too, and that failure must not replace the reason
        // given there.
        if (!m_stopped) m_reason = failure.reason;
        return nullptr;
    }
    if (remote->statusCode() == 200) {
        // The whole file instead of a part: the server no longer serves ranges, or the file
        // changed (If-Range). Either way the parts end here.
        remote->Close();
        stop(sameVersion(*remote) ? End::RangesRefused : End::Changed,
             Strings::szSplitRangesRefused);
        return nullptr;
    }
    if (!sameVersion(*remote)) {
        remote->Close();
        stop(End::Changed, Strings::szSplitFileChanged);
        return nullptr;
    }
    // A wrong part is only a failed try of this connection; unlike the two cases above it does not
    // stop the others.
    if (!remote->isPart(span.begin, span.end - 1, m_source.length)) {
        remote->Close();
        std::lock_guard lock(m_mutex);
        m_reason = Strings::szSplitPartRefused;
        return nullptr;
    }
    return remote;
}

// A validator that both replies carry must agree.
bool SplitTransfer::sameVersion(const InternetFile& remote) const {
    const QByteArray etag = remote.replyHeader("etag");
    const QByteArray date = remote.replyHeader("last-modified");
    // A known ETag must come back, so a reply without one counts as another version, while a
    // missing date is let pass.
    if (!m_source.etag.isEmpty() && etag != m_source.etag) return false;
    if (!m_source.lastModified.isEmpty() && !date.isEmpty() && date != m_source.lastModified)
        return false;
    return true;
}

bool SplitTransfer::writeAll(const char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        // pwrite leaves the shared file position alone, so connections need no lock here. It may
        // write less than asked: 60 of 100 bytes leave 40 for the next round, 60 further on.
        const ssize_t n = ::pwrite(m_fd, data, std::size_t(size), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so it is reported as a full disk.
            stop(End::WriteFailed, qt_error_string(n < 0 ? errno : ENOSPC));
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}
