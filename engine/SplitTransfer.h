#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/RangePlanner.h"
#include "platform/InternetSession.h"

class InternetFile;

// One file fetched in ranges over several HTTP/1.1 connections at once, written in place with
// positioned writes into one open file. The calling thread is the first connection and the
// one that reports; each further connection has a thread and a session of its own. Every
// reply must be the part asked for (Content-Range start, end and the file's length) with the
// validators of the first reply; a part that is not is refused and its range taken again; a
// whole file instead of a part, or other validators, end the transfer (RangesRefused,
// Changed), so two versions are never spliced. A connection that fails several times in a
// row gives up; its ranges go to the others.
class SplitTransfer {
public:
    static constexpr int kMostConnections = 16;
    // Smaller files are not worth the extra connections.
    static constexpr qint64 kSmallestFile = 4 * 1024 * 1024;

    enum class End { Done, Cancelled, Broke, WriteFailed, RangesRefused, Changed };

    struct Source {
        QString url;
        InternetSessionOptions options;
        qint64 length = 0;
        QByteArray etag;  // the validators of the first reply
        QByteArray lastModified;
    };

    // `planner` says what is missing; `fd` is the local file, open for writing.
    SplitTransfer(Source source, int fd, RangePlanner& planner);
    ~SplitTransfer();
    SplitTransfer(const SplitTransfer&) = delete;
    SplitTransfer& operator=(const SplitTransfer&) = delete;

    // Fetches the missing bytes over up to `connections` connections. `first`, when given, is
    // the open reply whose data starts at byte 0: it serves the range that starts there.
    // `report(written bytes)` is called on this thread a few times a second.
    End run(InternetSession& session, std::unique_ptr<InternetFile> first, int connections,
            const std::function<void(qint64)>& report);
    // Ends every connection soon; any thread.
    void cancel();
    // The reason of a Broke, WriteFailed or Changed end.
    QString reason() const;
    // The bytes from the file's start that are all written.
    qint64 wholePrefix() const;
    // The connections fetching now.
    int running() const { return m_running.load(); }

private:
    struct Connection;
    void fetch(Connection& connection);
    bool fetchSpan(Connection& connection, const RangePlanner::Assignment& assignment);
    std::unique_ptr<InternetFile> openSpan(Connection& connection, const RangePlanner::Span& span);
    bool sameVersion(const InternetFile& remote) const;
    bool writeAll(const char* data, qint64 size, qint64 offset);
    void stop(End end, const QString& reason);
    void helper();

    Source m_source;
    int m_fd;
    RangePlanner& m_planner;
    std::atomic<bool> m_cancel = false;
    std::atomic<int> m_running = 0;
    std::atomic<qint64> m_written = 0;

    mutable std::mutex m_mutex;  // guards what follows and the planner
    std::condition_variable m_changed;
    bool m_stopped = false;
    End m_end = End::Done;
    QString m_reason;
    std::vector<InternetSession*> m_sessions;
    std::vector<std::thread> m_threads;
};
