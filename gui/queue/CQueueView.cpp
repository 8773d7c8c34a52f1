#include "gui/queue/CQueueView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/AppSettingsStore.h"
#include "app/SecretStore.h"
#include "gui/engine/CCommentDlg.h"
#include "gui/frame/CAboutDlg.h"
#include "gui/options/CScheduleDlg.h"
#include "gui/options/OptionsSheet.h"
#include "gui/platform/Clipboard.h"
#include "gui/platform/Modal.h"
#include "gui/platform/WindowOrder.h"
#include "gui/queue/DownloadStarter.h"
#include "gui/queue/QueueActions.h"
#include "gui/queue/QueueFile.h"
#include "gui/queue/QueueList.h"
#include "gui/queue/RowRangeTracker.h"
#include "gui/queue/RowSelection.h"
#include "gui/queue/UrlIntake.h"
#include "queue/IntakeCheck.h"
#include "queue/ParallelShares.h"
#include "queue/ScheduleText.h"
#include "res/AppStrings.h"
#include "res/IntakeStrings.h"
#include "res/QueueStrings.h"
#include "res/ResourceIds.h"
#include "res/StartStrings.h"

namespace {

constexpr int kCellPadding = 12;
// Rows of a batch classified per thread: a big paste or load is classified on several threads.
constexpr size_t kRowsPerThread = 8192;

}  // namespace

CQueueView::CQueueView(AppSettingsStore& settings, QWidget* parent)
    : CQueueView(settings, nullptr, nullptr, parent) {}

CQueueView::CQueueView(AppSettingsStore& settings, Profile* profile, SecretStore* secrets,
                       QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_profile(profile),
      m_secrets(secrets),
      m_model(new QueueModel(this)),
      m_list(new QueueList(this)),
      m_log(settings, this),
      m_starter(std::make_unique<DownloadStarter>(this, settings)) {
    setObjectName(QStringLiteral("queueView"));
    m_list->setObjectName(QStringLiteral("queueList"));
    m_list->setAccessibleName(Strings::szQueueName);
    m_list->setModel(m_model);
    m_actions = new QueueActions(m_list, this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIconSize(QSize(16, 16));
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setMinimumSectionSize(0);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drops anywhere on the list reach the view: the list itself takes none.
    m_list->setAcceptDrops(false);
    setAcceptDrops(true);
    // Rows dragged within the list move; dragged elsewhere they give their addresses.
    m_list->setDragEnabled(true);

    measureWithListFont();
    m_list->setGeometry(rect());
    LayoutColumns();
    connectCommands();
    // The first tick applies stay-on-top; later ones run only while a row is scheduled.
    armSchedule(kScheduleTickMs);
    for (const auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, changed, this, &CQueueView::scheduleMayHaveChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CQueueView::scheduleMayHaveChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CQueueView::scheduleMayHaveChanged);
}

void CQueueView::armSchedule(int ms) {
    if (m_scheduleTimer) killTimer(m_scheduleTimer);
    m_scheduleTimer = startTimer(ms, Qt::CoarseTimer);
    m_scheduleArmedFor = ms;
}

// A row scheduled now is looked at within a second, as before; with none, no timer runs.
void CQueueView::scheduleMayHaveChanged() {
    if (m_bFirstTick) return;
    if (m_model->scheduledCount() == 0) {
        if (m_scheduleTimer) killTimer(m_scheduleTimer);
        m_scheduleTimer = 0;
        return;
    }
    if (!m_scheduleTimer || m_scheduleArmedFor > kScheduleTickMs) armSchedule(kScheduleTickMs);
}

void CQueueView::connectCommands() {
    // Rows added, removed or selected change which commands apply.
    QAbstractItemModel* model = m_list->model();
    connect(model, &QAbstractItemModel::rowsInserted, m_actions, &QueueActions::updateEnabled);
    connect(model, &QAbstractItemModel::rowsRemoved, m_actions, &QueueActions::updateEnabled);
    connect(model, &QAbstractItemModel::modelReset, m_actions, &QueueActions::updateEnabled);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, m_actions,
            &QueueActions::updateEnabled);
    // Command handlers:
    const std::pair<QueueActions::Command, void (CQueueView::*)()> handlers[] = {
        {QueueActions::Paste, &CQueueView::OnEditPaste},
        {QueueActions::AddUrl, &CQueueView::OnAddUrl},
        {QueueActions::Comment, &CQueueView::OnComment},
        {QueueActions::Copy, &CQueueView::OnEditCopy},
        {QueueActions::Cut, &CQueueView::OnEditCut},
        {QueueActions::Clear, &CQueueView::OnEditClear},
        {QueueActions::Close, &CQueueView::OnCloseMain},
        {QueueActions::SelectAll, &CQueueView::OnSelectAll},
        {QueueActions::About, &CQueueView::OnAbout},
        {QueueActions::OpenQueue, &CQueueView::LoadQueue},
        {QueueActions::SaveQueue, &CQueueView::SaveQueue},
        {QueueActions::Options, &CQueueView::OnOptions},
        {QueueActions::Download, &CQueueView::OnDownload},
        {QueueActions::Schedule, &CQueueView::OnSchedule},
    };
    for (const auto& [command, handler] : handlers) {
        QAction* action = m_actions->action(command);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);  // its shortcut works wherever the focus is in this window
    }
    const std::pair<QueueActions::Command, QueueModel::Place> moves[] = {
        {QueueActions::MoveUp, QueueModel::Place::Up},
        {QueueActions::MoveDown, QueueModel::Place::Down},
        {QueueActions::MoveTop, QueueModel::Place::Top},
        {QueueActions::MoveBottom, QueueModel::Place::Bottom},
    };
    for (const auto& move : moves) {
        QAction* action = m_actions->action(move.first);
        const QueueModel::Place place = move.second;
        connect(action, &QAction::triggered, this, [this, place] { MoveSelection(place); });
        addAction(action);
    }
    connect(m_list, &QWidget::customContextMenuRequested, this, &CQueueView::ShowQueueMenu);
}

// The list removes its rows while it is being destroyed; the actions must not look at it then.
CQueueView::~CQueueView() {
    disconnect(m_list->model(), nullptr, m_actions, nullptr);
    disconnect(m_list->selectionModel(), nullptr, m_actions, nullptr);
}

void CQueueView::OnAbout() {
    CAboutDlg dialog(this, window());
    Modal::doModal(dialog);
}

// The sheet shows and saves the password, so it opens once the keyring's read has answered,
// from the event loop rather than from inside that answer; asked again meanwhile, it opens once.
void CQueueView::OnOptions() {
    if (!m_profile || m_optionsWaiting) return;
    if (m_secrets && m_secrets->reading()) {
        m_optionsWaiting = true;
        m_secrets->whenRead([view = QPointer<CQueueView>(this)] {
            if (!view) return;
            QTimer::singleShot(0, view, [view] {
                view->m_optionsWaiting = false;
                view->OnOptions();
            });
        });
        return;
    }
    OptionsSheet::run(*m_profile, m_settings, m_secrets, window());
}

int CQueueView::rowCount() const { return m_model->size(); }

int CQueueView::AddRow(QString url, QString info, QString comment) {
    std::vector<QueueRow> rows(1);
    rows[0] = QueueRow{std::move(url), std::move(info), std::move(comment), 0, 0};
    return AddRows(std::move(rows));
}

int CQueueView::AddRows(std::vector<QueueRow> rows) {
    auto batch = std::make_shared<std::vector<QueueRow>>(std::move(rows));
    return m_handOff.ask([this, batch] { return addRowsHere(std::move(*batch)); }, -1);
}

int CQueueView::addRowsHere(std::vector<QueueRow> rows) {
    ParallelShares::run(rows.size(), kRowsPerThread, [&rows](size_t begin, size_t end) {
        for (size_t r = begin; r < end; ++r) {
            rows[r].typeClass = FileTypeClassifier::classify(rows[r].url);
            if (rows[r].info.isEmpty()) rows[r].info = Strings::szPendingInfo;
            rows[r].comment = IntakeCheck::visibleMarks(rows[r].comment);
        }
    });
    return m_model->append(std::move(rows));
}

void CQueueView::RemoveRows(const std::vector<Range>& ranges) {
    if (ranges.empty()) return;
    int widths[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c) widths[c] = m_list->columnWidth(c);
    const int scrolled = m_list->verticalScrollBar()->value();
    const bool reset = ranges.size() > 1;
    m_model->remove(ranges);
    if (!reset) return;
    // A reset forgets the column widths, the scrolled place and the current row.
    for (int c = 0; c < ColumnCount; ++c) m_list->setColumnWidth(c, widths[c]);
    m_list->doItemsLayout();
    m_list->verticalScrollBar()->setValue(scrolled);
    const int current = std::min(ranges.front().first, rowCount() - 1);
    if (current >= 0)
        m_list->selectionModel()->setCurrentIndex(m_model->index(current, 0),
                                                  QItemSelectionModel::NoUpdate);
}

std::vector<CQueueView::Range> CQueueView::selectedRanges() const {
    return RowSelection::ranges(*m_list->selectionModel());
}

void CQueueView::selectRows(int first, int last) {
    const QItemSelection rows(m_model->index(first, 0), m_model->index(last, ColumnCount - 1));
    m_list->selectionModel()->select(rows, QItemSelectionModel::Select);
}

std::vector<CQueueView::Range> CQueueView::allRows() const {
    if (rowCount() == 0) return {};
    return {{0, rowCount() - 1}};
}

// Worker threads measure with a font of their own, made from the list font's description; it
// is used only where it measures a sample exactly as the list font does.
void CQueueView::measureWithListFont() {
    const QFontMetrics metrics(m_list->font());
    QueueModel::MeasureMaker forThreads = [description = m_list->font().toString()] {
        QFont font;
        font.fromString(description);
        return QueueModel::Measure([metrics = QFontMetrics(font)](const QString& text) {
            return metrics.horizontalAdvance(text);
        });
    };
    static const QString sample =
        QStringLiteral("https://AV.To/Wa-fi_fl%20y.j,\u00e9x?T=1&Y=\u4e2d");
    if (forThreads()(sample) != metrics.horizontalAdvance(sample)) forThreads = {};
    m_model->setMeasure([metrics](const QString& text) { return metrics.horizontalAdvance(text); },
                        std::move(forThreads));
}

void CQueueView::WriteLogLine(const QString& first, const QString& second) {
    m_log.WriteLogLine(first, second);
}

void CQueueView::SaveQueue() { QueueFile(*this).SaveQueue(); }

void CQueueView::LoadQueue() { QueueFile(*this).LoadQueue(); }

void CQueueView::LayoutColumns() {
    const QFontMetrics headingMetrics(m_list->header()->font());
    // The viewport, not the frame around it: columns as wide as the frame need a scroll bar.
    const int listWidth = m_list->viewport()->width();
    const int rows = rowCount();

    int widths[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c)
        widths[c] = headingMetrics.horizontalAdvance(m_model->heading(c)) + kCellPadding;

    // The address, the column people read, takes the width the texts leave.
    if (rows == 0) {
        widths[ColumnUrl] =
            std::max(widths[ColumnUrl], listWidth - widths[ColumnInfo] - widths[ColumnComment]);
        for (int c = 0; c < ColumnCount; ++c) m_list->setColumnWidth(c, widths[c]);
        return;
    }

    // Each column is as wide as its widest text; the first row's texts also make room for the
    // icon, in every column.
    const int allowance = iconAllowance();
    int total = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        widths[c] = std::max(widths[c], m_model->widestText(c) + kCellPadding);
        widths[c] = std::max(widths[c], m_model->textWidth(0, c) + kCellPadding + allowance);
        m_list->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    if (m_list->viewport()->width() > total) {
        m_list->setColumnWidth(ColumnUrl, m_list->viewport()->width() -
                                              m_list->columnWidth(ColumnInfo) -
                                              m_list->columnWidth(ColumnComment));
    }
}

// The right edge of row 0's icon, counted from the list's left edge.
int CQueueView::iconAllowance() const {
    const int margin =
        m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
    return margin + m_list->iconSize().width();
}

void CQueueView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_list->setGeometry(0, 0, event->size().width(), event->size().height());
    LayoutColumns();
}

void CQueueView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_scheduleTimer) {
        killTimer(m_scheduleTimer);
        m_scheduleTimer = 0;
        OnTimer(Res::ID_TIMER_SCHEDULE);
    }
    QWidget::timerEvent(event);
}

void CQueueView::OnTimer(int timerId) {
    qint64 next = 0;
    if (timerId == Res::ID_TIMER_SCHEDULE) next = startScheduledRows();
    if (m_bFirstTick) {
        m_bFirstTick = false;
        applyStayOnTop();
    }
    if (timerId != Res::ID_TIMER_SCHEDULE || next == 0) {
        scheduleMayHaveChanged();
        return;
    }
    // The next look is when the earliest row waiting is due, at the latest after a minute (the
    // clock may be set meanwhile).
    const qint64 wait = std::clamp<qint64>((next + 1 - now()) * 1000, kScheduleTickMs, 60000);
    armSchedule(int(wait));
}

qint64 CQueueView::startScheduledRows() {
    if (m_model->scheduledCount() == 0) return 0;
    const qint64 moment = now();
    qint64 next = 0;
    std::vector<Range> due;
    QStringList urls;
    QStringList comments;
    for (int r = 0; r < rowCount(); ++r) {
        const QueueRow& row = m_model->row(r);
        if (row.scheduleTime == 0) continue;
        if (row.scheduleTime >= moment) {
            next = next == 0 ? row.scheduleTime : std::min(next, row.scheduleTime);
            continue;
        }
        if (!due.empty() && due.back().last == r - 1)
            due.back().last = r;
        else
            due.push_back({r, r});
        urls << row.url;
        comments << row.comment;
    }
    m_model->change(due, [](QueueRow& row) {
        row.scheduleTime = 0;
        row.info = Strings::szStartedInfo;
    });
    if (!urls.isEmpty()) StartDownloads(urls, comments);
    return next;
}

void CQueueView::applyStayOnTop() {
    if (m_settings.snapshot().m_bStayOnTop) setTopMost(window(), true);
}

void CQueueView::OnDownload() {
    std::vector<Range> rows;
    if (!rowsToActOn(m_settings.snapshot().m_bConfirmDownloadAll, Strings::szConfirmDownloadAll,
                     rows))
        return;
    DownloadRanges(rows);
}

// The addresses go to the windows from the last row to the first, each with its file's record.
void CQueueView::DownloadRanges(const std::vector<Range>& ranges) {
    std::vector<DownloadItem> items;
    items.reserve(size_t(RowSelection::rows(ranges)));
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        for (int r = range->last; r >= range->first; --r) {
            const QueueRow& row = m_model->row(r);
            items.push_back({row.url, row.comment, row.record, 0});
        }
    }
    RemoveRows(ranges);
    StartDownloads(std::move(items), true);
}

void CQueueView::DownloadRows(int first, int last) {
    if (first < 0 || last < first || last >= rowCount()) return;
    m_list->selectionModel()->clearSelection();
    selectRows(first, last);
    OnDownload();
}

bool CQueueView::rowsToActOn(bool ask, const QString& question, std::vector<Range>& rows) {
    rows = selectedRanges();
    if (!rows.empty()) return true;
    if (ask && !confirm(question)) return false;
    rows = allRows();
    return true;
}

void CQueueView::OnSchedule() {
    std::vector<Range> rows;
    if (!rowsToActOn(m_settings.snapshot().m_bConfirmScheduleAll, Strings::szConfirmScheduleAll,
                     rows))
        return;
    const RowRangeTracker chosen(m_model, std::move(rows));
    CScheduleDlg dialog(this, QDateTime::fromSecsSinceEpoch(now()));
    if (Modal::doModal(dialog) != Modal::IdOk) return;
    const QString info = ScheduleText::format(dialog.m_time);
    const qint64 moment = dialog.m_time;
    m_model->change(chosen.ranges(), [&](QueueRow& row) {
        row.info = info;
        row.scheduleTime = moment;
    });
    LayoutColumns();
}

// With a login, no window opens before the keyring's read has answered: the run takes its
// password from the settings, which that answer completes. The waiting addresses go back into
// the queue at quit like those of a window.
void CQueueView::StartDownloads(const QStringList& urls, const QStringList& comments) {
    std::vector<DownloadItem> items;
    items.reserve(size_t(urls.size()));
    for (qsizetype i = 0; i < urls.size(); ++i)
        items.push_back({urls[i], comments.value(i), {}, 0});
    StartDownloads(std::move(items));
}

void CQueueView::StartDownloads(std::vector<DownloadItem> items, bool reversed) {
    m_ledger.add(items, reversed);
    if (!m_secrets || !m_secrets->reading() || !m_settings.snapshot().m_bUseLogin) {
        m_starter->start(std::move(items));
        return;
    }
    // The answer runs what waited in order, so the first waiting start is the one due.
    m_waitingStarts.push_back({std::move(items)});
    m_secrets->whenRead([view = QPointer<CQueueView>(this)] {
        if (view) view->startFirstWaiting();
    });
}

void CQueueView::startFirstWaiting() {
    if (m_waitingStarts.empty()) return;  // given back at quit
    WaitingStart waiting = std::move(m_waitingStarts.front());
    m_waitingStarts.pop_front();
    m_starter->start(std::move(waiting.items));
}

void CQueueView::giveBackInFlight() {
    m_waitingStarts.clear();
    std::vector<QueueRow> rows = m_ledger.takeAll();
    if (!rows.empty()) AddRows(std::move(rows));
}

void CQueueView::setClock(Clock clock) { m_clock = std::move(clock); }

qint64 CQueueView::now() const { return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch(); }

// Whenever the list repaints, the main window shows the application title again.
// A new font of the list measures every text again.
bool CQueueView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::FontChange) {
        measureWithListFont();
        LayoutColumns();
    }
    if (watched == m_list->viewport() && event->type() == QEvent::Paint) {
        QWidget* top = window();
        if (top != this && top->windowTitle() != Strings::szAppTitle)
            top->setWindowTitle(Strings::szAppTitle);
    }
    return QWidget::eventFilter(watched, event);
}

void CQueueView::OnEditPaste() { UrlIntake(*this).paste(QApplication::clipboard()->text()); }

void CQueueView::OnAddUrl() { UrlIntake(*this).addTyped(); }

bool CQueueView::confirm(const QString& question) {
    return Modal::messageBox(question, Modal::MbYesNoCancel | Modal::MbIconQuestion, this,
                             Strings::szAppTitle) == Modal::IdYes;
}

void CQueueView::OnComment() {
    std::vector<Range> rows;
    if (!rowsToActOn(true, Strings::szConfirmCommentAll, rows)) return;
    const RowRangeTracker chosen(m_model, std::move(rows));
    CCommentDlg dialog(QString(), this);
    if (Modal::doModal(dialog) == Modal::IdCancel) return;
    const QString comment = IntakeCheck::visibleMarks(dialog.comment());
    m_model->change(chosen.ranges(), [&](QueueRow& row) { row.comment = comment; });
    LayoutColumns();
}

void CQueueView::OnEditCopy() { copySelection(); }

bool CQueueView::copySelection() {
    QString text;
    for (const Range& range : selectedRanges()) {
        for (int r = range.first; r <= range.last; ++r)
            text += m_model->row(r).url + Strings::szLineBreak;
    }
    return Clipboard::copyText(text, this);
}

void CQueueView::deleteSelectedRows() { RemoveRows(selectedRanges()); }

// The rows go only once the clipboard holds them; after a failure they stay where they were.
void CQueueView::OnEditCut() {
    if (!copySelection()) return;
    deleteSelectedRows();
    LayoutColumns();
}

void CQueueView::OnEditClear() {
    if (m_list->selectionModel()->hasSelection()) {
        deleteSelectedRows();
    } else {
        if (m_settings.snapshot().m_bConfirmClearAll && !confirm(Strings::szConfirmClearAll))
            return;
        m_model->clear();
    }
    LayoutColumns();
}

// Queued, so that the command that asked for it has ended before the window closes.
void CQueueView::OnCloseMain() {
    QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection);
}

// One range over every row, as the list's own select-all makes it, without walking the rows.
void CQueueView::OnSelectAll() {
    if (rowCount() == 0) return;
    const QItemSelection all(m_model->index(0, 0), m_model->index(rowCount() - 1, ColumnCount - 1));
    m_list->selectionModel()->select(
        all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CQueueView::MoveSelection(QueueModel::Place place) {
    const std::vector<Range> moved = m_model->move(selectedRanges(), place);
    if (moved.empty()) return;
    const bool down = place == QueueModel::Place::Down || place == QueueModel::Place::Bottom;
    m_list->scrollTo(m_model->index(down ? moved.back().last : moved.front().first, 0));
}

// While a modal dialog is open (reached from the tray), the menu is not offered: its commands
// could change the rows the dialog is about to act on. The dialog comes forward instead.
void CQueueView::ShowQueueMenu() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    m_actions->updateEnabled();
    QMenu menu(this);
    m_actions->fillContextMenu(menu);
    // A context menu has no widget to give its help texts to: they go to the main window's
    // status bar as the main menus' do.
    const auto showHelp = [this](const QString& text) {
        QStatusTipEvent tip(text);
        QCoreApplication::sendEvent(this, &tip);
    };
    connect(&menu, &QMenu::hovered, this,
            [showHelp](QAction* action) { showHelp(action->statusTip()); });
    connect(&menu, &QMenu::aboutToHide, this, [showHelp] { showHelp(QString()); });
    emit queueMenuAboutToShow(&menu);
    menu.exec(QCursor::pos());
}

Qt::DropAction CQueueView::OnDragEnter(const QMimeData* data) {
    m_bCanDrop = data && data->hasText();
    return OnDragOver();
}

Qt::DropAction CQueueView::OnDragOver() const {
    return m_bCanDrop ? Qt::CopyAction : Qt::IgnoreAction;
}

bool CQueueView::OnDrop(const QMimeData* data) {
    return data && data->hasText() && UrlIntake(*this).drop(data->text());
}

// An ignored drag event shows the no-drop cursor.
static void answerDrag(QDropEvent* event, Qt::DropAction action) {
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void CQueueView::dragEnterEvent(QDragEnterEvent* event) {
    answerDrag(event, OnDragEnter(event->mimeData()));
}

void CQueueView::dragMoveEvent(QDragMoveEvent* event) { answerDrag(event, OnDragOver()); }

void CQueueView::dragLeaveEvent(QDragLeaveEvent* event) { QWidget::dragLeaveEvent(event); }

// A drag out of the list offers only a copy, so the list never removes the dragged rows
// itself; a drop back onto the list moves them.
void CQueueView::dropEvent(QDropEvent* event) {
    if (event->source() == m_list) {
        dropRowsAt(event->position().toPoint());
        answerDrag(event, Qt::CopyAction);
        return;
    }
    answerDrag(event, OnDrop(event->mimeData()) ? Qt::CopyAction : Qt::IgnoreAction);
}

void CQueueView::dropRowsAt(const QPoint& at) {
    const QPoint inList = m_list->viewport()->mapFrom(this, at);
    const QModelIndex under = m_list->indexAt(inList);
    int before = rowCount();
    if (under.isValid()) {
        const QRect cell = m_list->visualRect(under);
        before = under.row() + (inList.y() >= cell.center().y() ? 1 : 0);
    }
    MoveSelectionBefore(before);
}

void CQueueView::MoveSelectionBefore(int before) {
    const std::vector<Range> moved = m_model->moveBefore(selectedRanges(), before);
    if (!moved.empty()) m_list->scrollTo(m_model->index(moved.front().first, 0));
}
