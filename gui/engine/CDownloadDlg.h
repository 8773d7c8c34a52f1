#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/DownloadHost.h"
#include "engine/DownloadRun.h"
#include "engine/RunSummary.h"
#include "gui/engine/DownloadClock.h"
#include "platform/UiHandOff.h"
#include "queue/DownloadLedger.h"
#include "queue/TransferModel.h"

class CQueueView;
class DownloadAnimation;
class QLabel;
class QProgressBar;
class QPushButton;

// The modeless window of one download run: shows what its worker reports (caption, status,
// rate, progress, time left, elapsed time, animation) and stops the run on Cancel. The object
// deletes itself once its window is gone and its worker has ended.
class CDownloadDlg : public QDialog, public DownloadHost {
    Q_OBJECT
public:
    static constexpr int kCancelDelayMs = 500;

    explicit CDownloadDlg(CQueueView* view);
    ~CDownloadDlg() override;

    // Adds a URL with its comment; only before CreateModeless.
    void AddItem(const QString& url, const QString& comment);
    // Adds a URL of the view's ledger, which the window keeps up to date with the URL's state
    // and file until the URL ends; with its record the URL continues its own file.
    void AddItem(const DownloadItem& item);
    // Shows the window and starts its worker; the object deletes itself after the run. False,
    // with the window hidden and startFailure() saying why, when the worker cannot start; the
    // caller then deletes the window.
    bool CreateModeless();
    QString startFailure() const { return m_startFailure; }

    // Ends every run still under way and deletes its window, without waiting on a worker that
    // waits for the user-interface thread. Called when the program shuts down: every URL a
    // window had not reported on goes back into the queue, windows in the order they opened,
    // the one under way with the bytes that arrived.
    static void EndAllRuns();
    static int liveCount();
    // The windows whose worker still has URLs to finish (not the pause after the last).
    static int runningCount();

    // The clock (seconds since 1970) of the elapsed time and of the run; set before creation.
    void setClock(std::function<qint64()> now);
    DownloadRun& run() { return m_run; }
    bool workerEnded() const { return m_workerEnded; }
    // The timer handler: timer 1 shows the time since the window opened.
    void OnTimer(int timerId);

    // DownloadHost, called by the worker.
    void setCaption(const QString& caption) override;
    void setStatusText(const QString& text) override;
    void reportItem(const ItemReport& report) override;
    void publishProgress(const ProgressSample& sample) override;
    void showProgress() override;
    void playAnimation() override;
    void stopAnimation() override;
    void playSound(const QString& name) override;
    void closeWindow() override;
    int messageBox(const QString& text, const QString& caption, int style) override;
    void giveBack(const QString& url, const QString& info, const QString& comment) override;
    void logDone(const QString& url, const QString& comment) override;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What the worker reported since the window last showed it.
    struct Display {
        std::optional<QString> caption;
        std::optional<QString> status;
        std::optional<qint64> statusCount;  // the status line shows this byte count
        qint64 statusLength = -1;           // of this length, when known
        std::optional<qint64> rate;
        std::optional<int> position;
        std::optional<qint64> secondsLeft;
        std::optional<bool> animate;
        bool showProgress = false;
        std::vector<ItemReport> reports;  // in the order the run made them
        std::optional<ProgressSample> sample;
        int sampleItem = -1;  // the URL the sample belongs to
    };

    void buildControls();
    void showOwnWindow();
    bool OnInitDialog();
    bool startWorker();
    void OnCancel();
    // A beat of the windows' clock: the worker's reports taken, the widgets brought up to date
    // while the window can be seen.
    void onBeat(const DownloadClock::Beat& beat);
    void applyDisplay(bool seen);
    void keepUnshown(Display d);
    void showDisplay(const Display& d);
    void registerTransfers();
    void applyToTransfers(const Display& d);
    void stoppedInTransfers(int index, const QString& info, qint64 received);
    void onWorkerEnded();
    void notifyDesktop();
    void deleteWhenDone();
    void abandon();
    void endRun();
    // After the worker has ended: the URLs whose outcome never reached the queue go back (those
    // of the ledger when the view gives its ledger back).
    void giveBackUnreported();
    // The row the URL at `index` goes back as, taken out of the ledger.
    QueueRow returnedRow(int index, const QString& url, const QString& info,
                         const QString& comment);
    std::optional<DownloadLedger::Id> ledgerId(int index) const;
    // Runs `call` on the user-interface thread and waits for it, unless the window is going away.

    CQueueView* m_pView;
    DownloadRun m_run;
    quint64 m_openedOrder;
    // How many URLs of the run have reached the queue (given back or logged); each URL is
    // reported once, in order. Used on the user-interface thread only.
    int m_reported = 0;
    QStringList m_urls;
    // The URLs' entries in the view's ledger (same index); 0 for a URL that has none.
    std::vector<DownloadLedger::Id> m_ledgerIds;
    // The rows of the transfers list for the URLs (same index), while that list exists.
    QPointer<TransferModel> m_transfers;
    std::vector<TransferModel::Id> m_transferIds;
    RunSummary m_summary;  // the ends of the URLs shown so far
    std::function<qint64()> m_now;
    bool m_bModeless = false;
    bool m_rateInBits = true;  // RateInBits when the window opened
    qint64 m_timeStart = 0;

    DownloadAnimation* m_animate;
    QLabel* m_stcStatus;
    QLabel* m_stcRate;
    QLabel* m_stcElapsed;
    QLabel* m_timeLeftLabel;
    QLabel* m_stcTimeLeft;
    QProgressBar* m_progress;
    QPushButton* m_cancelButton;

    // What the worker reported while nobody could see the window, the newest of each figure.
    Display m_unshown;
    bool m_wasSeen = false;
    bool m_cancelling = false;
    bool m_windowGone = false;
    bool m_workerEnded = false;
    std::thread m_worker;
    QString m_startFailure;

    std::mutex m_displayMutex;
    Display m_display;
    int m_currentItem = -1;  // the URL the run reported last; under m_displayMutex

    // Calls of the worker carried out on this window's thread; abandoned when the run is.
    UiHandOff m_handOff{this};
};
