#include "gui/engine/CDownloadDlg.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "app/AppSettingsStore.h"
#include "engine/LocalFileNamer.h"
#include "engine/ProgressFigures.h"
#include "gui/engine/DownloadAnimation.h"
#include "gui/platform/DesktopNotifier.h"
#include "gui/platform/DialogPlacement.h"
#include "gui/platform/Modal.h"
#include "gui/platform/SlicedDeleter.h"
#include "gui/platform/Sounds.h"
#include "gui/platform/WindowOrder.h"
#include "gui/queue/CQueueView.h"
#include "platform/MemoryReturn.h"
#include "platform/ParseUrl.h"
#include "platform/WorkerThreads.h"
#include "res/EnginePartsStrings.h"
#include "res/EngineStrings.h"
#include "res/ResourceIds.h"
#include "res/StartStrings.h"

namespace {

// Every download window whose object still exists; used on the user-interface thread only.
std::set<CDownloadDlg*>& liveWindows() {
    static std::set<CDownloadDlg*> windows;
    return windows;
}

quint64 nextOpenedOrder() {
    // The set of live windows is sorted by pointer, which says nothing about age, so this number
    // keeps the opening order for EndAllRuns().
    static quint64 order = 0;
    return ++order;
}

}  // namespace

CDownloadDlg::CDownloadDlg(CQueueView* view)
    : QDialog(view),
      m_pView(view),
      m_run(*this, view->settings()),
      m_openedOrder(nextOpenedOrder()),
      m_now([] { return QDateTime::currentSecsSinceEpoch(); }) {
    // Registered from construction on, so a window that was never shown also counts in liveCount()
    // and is deleted by EndAllRuns().
    liveWindows().insert(this);
    setObjectName(QStringLiteral("downloadDialog"));
    setWindowTitle(Strings::szDownloadCaption);
    buildControls();
}

CDownloadDlg::~CDownloadDlg() {
    DownloadClock::instance().leave(this);
    endRun();
    liveWindows().erase(this);
    // What the runs' threads took goes back to the system with the last window.
    if (liveWindows().empty()) MemoryReturn::trim();
}

void CDownloadDlg::buildControls() {
    m_animate = new DownloadAnimation(this);
    m_animate->setObjectName(QStringLiteral("animate"));
    m_stcStatus = new QLabel(this);
    m_stcStatus->setObjectName(QStringLiteral("status"));
    m_stcStatus->setWordWrap(true);
    m_stcStatus->setMinimumWidth(300);
    m_stcRate = new QLabel(QStringLiteral("0"), this);
    m_stcRate->setObjectName(QStringLiteral("rate"));
    m_stcElapsed = new QLabel(Strings::szElapsedInitial, this);
    m_stcElapsed->setObjectName(QStringLiteral("elapsed"));
    m_timeLeftLabel = new QLabel(Strings::szTimeLeftLabel, this);
    m_stcTimeLeft = new QLabel(this);
    m_stcTimeLeft->setObjectName(QStringLiteral("timeLeft"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setAccessibleName(Strings::szProgressName);
    m_progress->setRange(ProgressFigures::kProgressMin, ProgressFigures::kProgressMax);
    m_progress->setValue(0);
    m_cancelButton = new QPushButton(Strings::szCancelButton, this);
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    connect(m_cancelButton, &QPushButton::clicked, this, &CDownloadDlg::reject);

    // The length of a file is unknown until a server announces it. The hidden rows keep their
    // room, so the window does not grow over its neighbours when they appear.
    for (QWidget* later :
         {static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_timeLeftLabel),
          static_cast<QWidget*>(m_stcTimeLeft)}) {
        QSizePolicy policy = later->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        later->setSizePolicy(policy);
    }
    m_progress->hide();
    m_timeLeftLabel->hide();
    m_stcTimeLeft->hide();

    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel(Strings::szRateLabel, this), 0, 0);
    figures->addWidget(m_stcRate, 0, 1);
    figures->addWidget(new QLabel(Strings::szElapsedLabel, this), 1, 0);
    figures->addWidget(m_stcElapsed, 1, 1);
    figures->addWidget(m_timeLeftLabel, 2, 0);
    figures->addWidget(m_stcTimeLeft, 2, 1);
    figures->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(m_animate, 0, Qt::AlignTop);
    top->addWidget(m_stcStatus, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(figures);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
}

void CDownloadDlg::AddItem(const QString& url, const QString& comment) {
    AddItem(DownloadItem{url, comment, {}, 0});
}

void CDownloadDlg::AddItem(const DownloadItem& item) {
    m_urls.append(item.url);
    m_ledgerIds.push_back(item.id);
    m_run.AddItem(item.url, item.comment, item.record);
}

std::optional<DownloadLedger::Id> CDownloadDlg::ledgerId(int index) const {
    if (index < 0 || size_t(index) >= m_ledgerIds.size()) return std::nullopt;
    const DownloadLedger::Id id = m_ledgerIds[size_t(index)];
    if (!m_pView->ledger().contains(id)) return std::nullopt;
    return id;
}

QueueRow CDownloadDlg::returnedRow(int index, const QString& url, const QString& info,
                                   const QString& comment) {
    if (const auto id = ledgerId(index)) return m_pView->ledger().take(*id, info);
    return QueueRow{url, info, comment, 0, 0};
}

void CDownloadDlg::setClock(std::function<qint64()> now) {
    // Copied here and moved only in the next line, so the window and the run read the same clock.
    m_now = now;
    m_run.setClock(std::move(now));
}

bool CDownloadDlg::CreateModeless() {
    if (m_bModeless) return true;
    m_bModeless = true;
    const AppSettings settings = m_pView->settings().snapshot();
    m_rateInBits = settings.m_bRateInBits != 0;
    // Without windows the run goes on unseen; its progress shows in the transfers list.
    if (settings.m_bShowDownloadWindows) showOwnWindow();
    if (OnInitDialog()) return true;
    hide();
    m_bModeless = false;
    return false;
}

void CDownloadDlg::showOwnWindow() {
    followOwnerBand(this);
    DialogPlacement::centreOverOwner(this);
    show();
}

bool CDownloadDlg::OnInitDialog() {
    m_timeStart = m_now();
    if (!startWorker()) return false;
    registerTransfers();
    DownloadClock::instance().join(this, [this](const DownloadClock::Beat& beat) { onBeat(beat); });
    setWindowIcon(QIcon(QStringLiteral(":/icons/app/ferry-16.png")));
    return true;
}

bool CDownloadDlg::startWorker() {
    try {
        m_worker = WorkerThreads::start([this] {
            DownloadThreadProc(&m_run);
            // The worker's last act; the window may go once it has been carried out.
            m_handOff.post([this] { onWorkerEnded(); });
        });
    } catch (const std::system_error& error) {
        // The std::thread constructor throws system_error when no thread can be created. The text
        // is kept for startFailure(), since the window is about to be hidden.
        m_startFailure = Strings::szWorkerRefusedFormat.arg(QString::fromLocal8Bit(error.what()));
        return false;
    }
    return true;
}

void CDownloadDlg::onBeat(const DownloadClock::Beat& beat) {
    applyDisplay(beat.seen);
    const bool shownAgain = beat.seen && !m_wasSeen;
    m_wasSeen = beat.seen;
    if (!beat.seen) return;
    // The elapsed time stops at Cancel.
    if ((beat.second || shownAgain) && !m_cancelling) OnTimer(Res::ID_TIMER_ELAPSED);
    m_animate->advance();
}

void CDownloadDlg::OnTimer(int timerId) {
    if (timerId == Res::ID_TIMER_ELAPSED)
        m_stcElapsed->setText(ProgressFigures::elapsedText(m_timeStart, m_now()));
}

void CDownloadDlg::reject() { OnCancel(); }

void CDownloadDlg::closeEvent(QCloseEvent* event) {
    // Ignored so that Qt does not hide the window at once; OnCancel() closes it after the grace
    // time.
    event->ignore();
    OnCancel();
}

// Cancel and the run's own close: the worker is told at once, the window goes after a short
// grace time in which the event loop keeps running.
void CDownloadDlg::OnCancel() {
    if (m_cancelling) return;
    m_cancelling = true;
    m_run.cancel();
    QTimer::singleShot(kCancelDelayMs, this, [this] {
        QDialog::reject();
        m_windowGone = true;
        deleteWhenDone();
    });
}

void CDownloadDlg::onWorkerEnded() {
    m_workerEnded = true;
    DownloadClock::instance().leave(this);
    applyDisplay(true);
    notifyDesktop();
    deleteWhenDone();
}

// One notification for the whole run, when something arrived or failed and the user wants them.
void CDownloadDlg::notifyDesktop() {
    if (!m_summary.worthTelling() || !m_pView->settings().snapshot().m_bNotifications) return;
    DesktopNotifier::instance().send(
        {m_summary.title(), m_summary.body(), m_summary.openPath(), m_summary.shownPath()});
}

void CDownloadDlg::deleteWhenDone() {
    // Called from both endings, and the later one gets through. If the worker ends 200 ms after
    // Cancel, the closing timer deletes the object at 500 ms; if it needs 2 seconds,
    // onWorkerEnded() does. A finished run whose window is still open stays.
    if (!m_bModeless || !m_windowGone || !m_workerEnded) return;
    if (m_worker.joinable()) m_worker.join();
    SlicedDeleter::deleteSoon(this);
}

// Makes the worker end soon, and never again wait for this thread.
void CDownloadDlg::abandon() {
    m_run.cancel();
    m_handOff.abandon();
}

void CDownloadDlg::endRun() {
    abandon();
    if (m_worker.joinable()) m_worker.join();
}

void CDownloadDlg::EndAllRuns() {
    std::vector<CDownloadDlg*> windows(liveWindows().begin(), liveWindows().end());
    std::sort(windows.begin(), windows.end(),
              [](CDownloadDlg* a, CDownloadDlg* b) { return a->m_openedOrder < b->m_openedOrder; });
    // All are told first, so their sessions wind down side by side.
    for (CDownloadDlg* window : windows) window->abandon();
    std::set<CQueueView*> views;
    for (CDownloadDlg* window : windows) {
        window->endRun();
        // What the worker reported last reaches the ledger and the transfers list first.
        window->applyDisplay(false);
        window->giveBackUnreported();
        views.insert(window->m_pView);
    }
    for (CDownloadDlg* window : windows) delete window;
    // The ledger gives them back in the order the rows had, then any start not yet open.
    for (CQueueView* view : views) view->giveBackInFlight();
}

void CDownloadDlg::giveBackUnreported() {
    const int under = m_run.currentIndex();
    for (int index = m_reported; index < m_run.itemCount(); ++index) {
        const qint64 received = index == under ? m_run.currentReceived() : 0;
        const QString info =
            index == under ? Strings::szStoppedAtQuitFormat.arg(received) : QString();
        if (index == under) stoppedInTransfers(index, info, received);
        if (const auto id = ledgerId(index))
            m_pView->ledger().stopped(*id, info, received);
        else
            m_pView->AddRow(m_run.urlAt(index), info, m_run.commentAt(index));
    }
    m_reported = m_run.itemCount();
}

// The transfers list keeps the stopped URL, with its bytes, among the finished ones.
void CDownloadDlg::stoppedInTransfers(int index, const QString& info, qint64 received) {
    if (!m_transfers || size_t(index) >= m_transferIds.size()) return;
    ItemReport report;
    report.index = index;
    report.state = ItemReport::State::Cancelled;
    report.reason = info;
    report.received = received;
    m_transfers->report(m_transferIds[size_t(index)], report, m_now());
}

int CDownloadDlg::liveCount() { return int(liveWindows().size()); }

int CDownloadDlg::runningCount() {
    return int(std::count_if(liveWindows().begin(), liveWindows().end(), [](CDownloadDlg* window) {
        return window->m_bModeless && !window->m_workerEnded &&
               window->m_reported < window->m_run.itemCount();
    }));
}

// The transfers list takes every report at once; the window's widgets only while it can be seen.
void CDownloadDlg::applyDisplay(bool seen) {
    Display d;
    {
        std::lock_guard lock(m_displayMutex);
        d = std::exchange(m_display, Display{});
    }
    applyToTransfers(d);
    keepUnshown(std::move(d));
    if (seen) showDisplay(std::exchange(m_unshown, Display{}));
}

void CDownloadDlg::keepUnshown(Display d) {
    Display& kept = m_unshown;
    if (d.caption) kept.caption = std::move(d.caption);
    if (d.status) {
        kept.status = std::move(d.status);
        kept.statusCount.reset();
    } else if (d.statusCount) {
        kept.status.reset();
        kept.statusCount = d.statusCount;
        kept.statusLength = d.statusLength;
    }
    if (d.rate) kept.rate = d.rate;
    if (d.position) kept.position = d.position;
    if (d.secondsLeft) kept.secondsLeft = d.secondsLeft;
    if (d.animate) kept.animate = d.animate;
    kept.showProgress = kept.showProgress || d.showProgress;
}

void CDownloadDlg::showDisplay(const Display& d) {
    if (d.caption) setWindowTitle(*d.caption);
    if (d.status)
        m_stcStatus->setText(*d.status);
    else if (d.statusCount)
        m_stcStatus->setText(ProgressFigures::receivedText(*d.statusCount, d.statusLength));
    if (d.rate) m_stcRate->setText(ProgressFigures::rateText(*d.rate, m_rateInBits));
    if (d.position) m_progress->setValue(*d.position);
    if (d.secondsLeft)
        m_stcTimeLeft->setText(
            ProgressFigures::formatTimeSpan(*d.secondsLeft, Strings::szTimeSpanFormat));
    if (d.showProgress) {
        m_progress->show();
        m_timeLeftLabel->show();
        m_stcTimeLeft->show();
    }
    if (d.animate) *d.animate ? m_animate->play() : m_animate->stop();
}

// Every URL of the window gets its row in the transfers list, waiting until the run reaches it.
void CDownloadDlg::registerTransfers() {
    m_transfers = TransferModel::current();
    if (!m_transfers) return;
    // The callback is handed to the model, which may outlive this window; the guarded pointer
    // turns a late cancel into nothing.
    QPointer<CDownloadDlg> self(this);
    for (const QString& url : m_urls) {
        ParsedUrl parsed;
        ParseUrl(url, parsed);
        const QString name = LocalFileNamer::fileNameFromUrl(parsed.object, parsed.server);
        m_transferIds.push_back(m_transfers->add(url, name, [self] {
            if (self) self->reject();
        }));
    }
}

void CDownloadDlg::applyToTransfers(const Display& d) {
    for (const ItemReport& report : d.reports) {
        m_summary.add(report);
        if (const auto id = ledgerId(report.index)) m_pView->ledger().report(*id, report);
    }
    if (d.sample)
        if (const auto id = ledgerId(d.sampleItem))
            m_pView->ledger().progress(*id, d.sample->received);
    if (!m_transfers) return;
    const auto idOf = [this](int item) -> std::optional<TransferModel::Id> {
        if (item < 0 || size_t(item) >= m_transferIds.size()) return std::nullopt;
        return m_transferIds[size_t(item)];
    };
    const qint64 now = m_now();
    for (const ItemReport& report : d.reports) {
        if (d.sample && report.index == d.sampleItem && report.state == ItemReport::State::Done)
            m_transfers->progress(*idOf(d.sampleItem), *d.sample);
        if (const auto id = idOf(report.index)) m_transfers->report(*id, report, now);
    }
    if (d.sample)
        if (const auto id = idOf(d.sampleItem)) m_transfers->progress(*id, *d.sample);
}

void CDownloadDlg::setCaption(const QString& caption) {
    std::lock_guard lock(m_displayMutex);
    m_display.caption = caption;
}

void CDownloadDlg::setStatusText(const QString& text) {
    std::lock_guard lock(m_displayMutex);
    m_display.status = text;
    m_display.statusCount.reset();
}

void CDownloadDlg::reportItem(const ItemReport& report) {
    std::lock_guard lock(m_displayMutex);
    // Appended, not overwritten like the other fields, because each report counts in the summary
    // even when several fall into one refresh period. The index kept next ties later samples to
    // this URL.
    m_display.reports.push_back(report);
    m_currentItem = report.index;
}

void CDownloadDlg::publishProgress(const ProgressSample& sample) {
    std::lock_guard lock(m_displayMutex);
    m_display.status.reset();
    m_display.statusCount = sample.received;
    m_display.statusLength = sample.contentLength;
    m_display.sample = sample;
    m_display.sampleItem = m_currentItem;
    // A figure missing from this sample leaves an earlier one of the same period standing, while
    // the byte count is replaced each time.
    if (sample.rate) m_display.rate = sample.rate;
    if (sample.position) m_display.position = sample.position;
    if (sample.secondsLeft) m_display.secondsLeft = sample.secondsLeft;
}

void CDownloadDlg::showProgress() {
    std::lock_guard lock(m_displayMutex);
    m_display.showProgress = true;
}

void CDownloadDlg::playAnimation() {
    std::lock_guard lock(m_displayMutex);
    m_display.animate = true;
}

void CDownloadDlg::stopAnimation() {
    std::lock_guard lock(m_displayMutex);
    m_display.animate = false;
}

void CDownloadDlg::playSound(const QString& name) { Sounds::play(name, Sounds::Mode::Async); }

void CDownloadDlg::closeWindow() {
    // Posted without waiting, so the worker can go on to its end while the window closes.
    m_handOff.post([this] { OnCancel(); });
}

int CDownloadDlg::messageBox(const QString& text, const QString& caption, int style) {
    return m_handOff.ask(
        [this, text, caption, style] { return Modal::messageBox(text, style, this, caption); },
        Modal::IdOk);
}

// The URL leaves the ledger in the same turn as it enters the queue, so every save has it once.
void CDownloadDlg::giveBack(const QString& url, const QString& info, const QString& comment) {
    m_handOff.ask(
        [this, url, info, comment] {
            // The report that came with the end brings the URL's file to the ledger first.
            applyDisplay(false);
            std::vector<QueueRow> rows;
            rows.push_back(returnedRow(m_reported++, url, info, comment));
            return m_pView->AddRows(std::move(rows));
        },
        0);
}

void CDownloadDlg::logDone(const QString& url, const QString& comment) {
    m_handOff.ask(
        [this, url, comment] {
            if (const auto id = ledgerId(m_reported)) m_pView->ledger().take(*id, QString());
            ++m_reported;
            m_pView->WriteLogLine(url, comment);
            return 0;
        },
        0);
}
