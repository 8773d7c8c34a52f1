#pragma once

#include <QString>
#include <QVector>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/DownloadRecord.h"
#include "engine/ErrorPageCheck.h"
#include "engine/ItemReport.h"
#include "engine/ProgressFigures.h"
#include "engine/TransferSlots.h"
#include "engine/WaitClock.h"

class AppSettingsStore;
class DownloadHost;
class InternetFile;
class InternetError;
class InternetSession;
class LocalFile;
class RateLimiter;
class SplitTransfer;
struct InternetFailure;
struct InternetSessionOptions;

// The work of one download window: fetches its URLs one after another, reports progress to its
// host and the outcome of each URL to the queue. run() is called on the worker thread; cancel()
// may be called from any thread.
class DownloadRun {
public:
    enum class Outcome {
        Done,
        LocalFailed,
        OpenFailed,
        Unsupported,
        Cancelled,
        ErrorPage,
        BrokeOff,
        NotAttempted  // a negative retry count allows no attempt: the URL goes back
    };

    // The size of the early reads from the remote file, the blocks checked for error pages;
    // once a transfer is past them, it reads up to InternetFile::kLargestRead bytes at a time
    // in place, each read ending where the local file's aligned writes end.
    static constexpr qint64 kBlockSize = 1024;

    DownloadRun(DownloadHost& host, AppSettingsStore& settings);
    ~DownloadRun();

    // Adds a URL with its comment and, for a URL that was under way before, the record of its
    // own file, which the URL then continues; only before run().
    void AddItem(const QString& url, const QString& comment,
                 std::shared_ptr<const DownloadRecord> record = nullptr);
    int itemCount() const { return int(m_items.size()); }

    // Fetches every URL; returns when the run has ended and the host was asked to close.
    void run();

    // Sets the cancel flag and aborts the network wait under way, so the run ends soon.
    void cancel();
    bool isCancelled() const { return m_cancel.load(); }

    // Seams: the clock (seconds since 1970), and a pause after each URL that replaces the
    // PauseAfterUrl setting.
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }
    void setPauseAfterItem(std::chrono::milliseconds pause) { m_pause = pause; }
    // Seam: the first back-off between attempts (RetryDelay::kBase); later ones grow from it.
    void setRetryBase(std::chrono::milliseconds base) { m_retryBase = base; }
    // Seam: the clock of the back-off and the pause after each URL; it must outlive the run.
    void setWaitClock(WaitClock& clock) { m_waits = &clock; }

    // Seam: the limiter of the run's transfers (RateLimiter::shared() unless set); only
    // before run().
    void setRateLimiter(RateLimiter& limiter);
    // The run's group in its limiter, which the per-download limit applies to.
    int limitGroup() const { return m_limitGroup; }

    // The start of the current attempt, base of the rate.
    qint64 itemStart() const { return m_timeItemStart.load(); }

    // Where the run is, so that a quit can put its URLs back: the index of the URL begun last
    // (-1 before the first) and how many of its bytes arrived.
    int currentIndex() const { return m_current.load(); }
    qint64 currentReceived() const { return m_received.load(); }
    const QString& urlAt(int index) const { return m_items[index].url; }
    const QString& commentAt(int index) const { return m_items[index].comment; }

private:
    struct Entry {
        QString url;
        QString comment;
        std::shared_ptr<const DownloadRecord> record;
    };
    struct Item;

    Outcome fetchItem(int index);
    bool refused(const Item& item) const;
    static InternetSessionOptions sessionOptions(const Item& item);
    std::unique_ptr<InternetSession> makeSession(const Item& item);
    void dropSession();
    Outcome runAttempts(Item& item, InternetSession& session);
    TransferSlots::Request slotRequest(const Item& item);
    bool waitBeforeRetry(Item& item, int failedAttempt);
    std::optional<Outcome> runAttempt(Item& item, InternetSession& session, bool last);
    std::unique_ptr<InternetFile> openRemote(Item& item, InternetSession& session,
                                             InternetFailure* failure);
    std::optional<Outcome> openFailed(Item& item, const InternetFailure& failure, bool last);
    bool openLocal(Item& item, InternetFile& remote);
    QString wantedName(const Item& item, const InternetFile& remote) const;
    void publishResumed(Item& item, qint64 size);
    std::optional<Outcome> transfer(Item& item, InternetFile& remote, LocalFile& local, bool last);
    bool splitFits(const Item& item, const InternetFile& remote) const;
    std::optional<Outcome> splitTransfer(Item& item, InternetSession& session,
                                         std::unique_ptr<InternetFile> remote, LocalFile& local,
                                         bool last);
    std::optional<Outcome> splitEnded(Item& item, SplitTransfer& split, int end, LocalFile& local,
                                      bool last);
    void setSplit(SplitTransfer* split);
    char* checkedBlock();
    qint64 paced(int handle, qint64 wanted);
    std::optional<Outcome> pageFound(Item& item, const ErrorPageCheck::Verdict& verdict,
                                     InternetFile& remote, LocalFile& local, bool last);
    std::optional<Outcome> readBroke(Item& item, LocalFile& local, const InternetError& error,
                                     bool last);
    std::optional<Outcome> writeFailed(Item& item, LocalFile& local);
    Outcome closeFailed(Item& item, LocalFile& local);
    std::optional<Outcome> restartFailed(Item& item, LocalFile& local, bool last);
    ProgressFigures::Attempt attempt(const Item& item) const;
    void publish(Item& item, const ProgressSample& sample);
    void tellUser(const Item& item, const QString& text, const QString& caption, int style);
    void report(const Item& item, ItemReport::State state, const QString& reason = QString(),
                int retryInSeconds = 0);
    void finishItem(const Item& item, Outcome outcome);
    void giveBackFrom(int index);
    // Waits PauseAfterUrl milliseconds (a negative value counts as 0) or until a cancel, with
    // the item's outcome on show.
    void pauseAfterItem(const Item& item);

    DownloadHost& m_host;
    AppSettingsStore& m_settings;
    QVector<Entry> m_items;
    std::function<qint64()> m_now;
    std::optional<std::chrono::milliseconds> m_pause;
    std::chrono::milliseconds m_retryBase;
    WaitClock* m_waits = &WaitClock::steady();
    std::atomic<bool> m_cancel = false;
    std::atomic<qint64> m_timeItemStart = 0;
    std::atomic<int> m_current = -1;
    std::atomic<qint64> m_received = 0;
    QString m_failedFolder;  // the download folder whose failure the user was told of
    RateLimiter* m_limiter;
    int m_limitGroup;
    std::chrono::steady_clock::time_point m_limitRead;  // when SpeedLimit was read last
    // The block the checked reads of the run go into.
    std::unique_ptr<char[]> m_block;

    // Guards m_session against cancel() and wakes the pause.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    InternetSession* m_session = nullptr;
    SplitTransfer* m_split = nullptr;
};

// The worker thread's entry: runs the download run and returns 0.
unsigned DownloadThreadProc(DownloadRun* run);
