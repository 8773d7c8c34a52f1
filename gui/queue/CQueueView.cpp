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
#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "app/AppSettingsStore.h"
#include "gui/app/CDownloadApp.h"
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
#include "queue/ScheduleText.h"
#include "gui/queue/TypeIcons.h"
#include "gui/queue/UrlIntake.h"
#include "res/AppStrings.h"
#include "res/IntakeStrings.h"
#include "res/QueueStrings.h"
#include "res/ResourceIds.h"
#include "res/StartStrings.h"

namespace {

constexpr int kCellPadding = 12;

}  // namespace

CQueueView::CQueueView(AppSettingsStore& settings, QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_list(new QTreeWidget(this)),
      m_actions(new QueueActions(m_list, this)),
      m_log(settings, this),
      m_starter(std::make_unique<DownloadStarter>(this, settings)) {
    setObjectName(QStringLiteral("queueView"));
    m_list->setObjectName(QStringLiteral("queueList"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({Strings::szColumnUrl, Strings::szColumnInfo, Strings::szColumnComment});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIconSize(QSize(16, 16));
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setMinimumSectionSize(0);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->viewport()->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drops anywhere on the list reach the view: the list itself takes none.
    m_list->setAcceptDrops(false);
    setAcceptDrops(true);

    for (int typeClass = 0; typeClass < FileTypeClassifier::kClassCount; ++typeClass)
        m_imageList[typeClass] = TypeIcons::icon(typeClass);

    m_list->setGeometry(rect());
    LayoutColumns();
    connectCommands();
    m_scheduleTimer = startTimer(1000);
}

void CQueueView::connectCommands() {
    // Rows added, removed or selected change which commands apply.
    QAbstractItemModel* model = m_list->model();
    connect(model, &QAbstractItemModel::rowsInserted, m_actions, &QueueActions::updateEnabled);
    connect(model, &QAbstractItemModel::rowsRemoved, m_actions, &QueueActions::updateEnabled);
    connect(model, &QAbstractItemModel::modelReset, m_actions, &QueueActions::updateEnabled);
    connect(m_list, &QTreeWidget::itemSelectionChanged, m_actions, &QueueActions::updateEnabled);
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
    connect(m_list, &QWidget::customContextMenuRequested, this, &CQueueView::ShowQueueMenu);
}

// The list removes its rows while it is being destroyed; the actions must not look at it then.
CQueueView::~CQueueView() {
    disconnect(m_list->model(), nullptr, m_actions, nullptr);
    disconnect(m_list, nullptr, m_actions, nullptr);
}

void CQueueView::OnAbout() {
    CAboutDlg dialog(this, window());
    Modal::doModal(dialog);
}

void CQueueView::OnOptions() {
    CDownloadApp* app = CDownloadApp::instance();
    if (!app) return;
    OptionsSheet::run(app->profile(), app->settings(), app->secrets(), window());
}

int CQueueView::rowCount() const { return m_list->topLevelItemCount(); }

int CQueueView::AddRow(QString url, QString info, QString comment) {
    return m_handOff.ask([this, url, info, comment] { return addRowHere(url, info, comment); }, -1);
}

int CQueueView::addRowHere(const QString& url, const QString& info, const QString& comment) {
    const int typeClass = FileTypeClassifier::classify(url);
    auto* item = new QTreeWidgetItem;
    item->setText(ColumnUrl, url);
    item->setIcon(ColumnUrl, m_imageList[typeClass]);
    item->setData(ColumnUrl, ScheduleTimeRole, qint64(0));
    item->setData(ColumnUrl, TypeClassRole, typeClass);
    item->setText(ColumnInfo, info.isEmpty() ? Strings::szPendingInfo : info);
    if (!comment.isEmpty()) item->setText(ColumnComment, comment);
    const int index = m_list->topLevelItemCount();
    m_list->addTopLevelItem(item);
    return index;
}

void CQueueView::WriteLogLine(QString first, QString second) { m_log.WriteLogLine(first, second); }

void CQueueView::SaveQueue() { QueueFile(*this).SaveQueue(); }

void CQueueView::LoadQueue() { QueueFile(*this).LoadQueue(); }

void CQueueView::LayoutColumns() {
    const QFontMetrics cellMetrics(m_list->font());
    const QFontMetrics headingMetrics(m_list->header()->font());
    const int listWidth = m_list->width();
    const int rows = m_list->topLevelItemCount();
    QTreeWidgetItem* header = m_list->headerItem();

    int widths[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c)
        widths[c] = headingMetrics.horizontalAdvance(header->text(c)) + kCellPadding;

    if (rows == 0) {
        widths[ColumnComment] = std::max(0, listWidth - widths[ColumnUrl] - widths[ColumnInfo]);
        for (int c = 0; c < ColumnCount; ++c) m_list->setColumnWidth(c, widths[c]);
        return;
    }

    const int allowance = iconAllowance();
    int total = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        for (int r = 0; r < rows; ++r) {
            int candidate =
                cellMetrics.horizontalAdvance(m_list->topLevelItem(r)->text(c)) + kCellPadding;
            if (r == 0) candidate += allowance;
            widths[c] = std::max(widths[c], candidate);
        }
        m_list->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    if (m_list->width() > total) {
        m_list->setColumnWidth(ColumnComment, m_list->width() - m_list->columnWidth(ColumnUrl) -
                                                  m_list->columnWidth(ColumnInfo));
    }
}

// The right edge of row 0's icon, counted from the list's left edge.
int CQueueView::iconAllowance() const {
    const int margin = m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
    return margin + m_list->iconSize().width();
}

void CQueueView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_list->setGeometry(0, 0, event->size().width(), event->size().height());
    LayoutColumns();
}

void CQueueView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_scheduleTimer) OnTimer(Res::ID_TIMER_SCHEDULE);
    QWidget::timerEvent(event);
}

void CQueueView::OnTimer(int timerId) {
    if (timerId == Res::ID_TIMER_SCHEDULE) startScheduledRows();
    if (m_bFirstTick) {
        m_bFirstTick = false;
        applyStayOnTop();
    }
}

void CQueueView::startScheduledRows() {
    QStringList urls;
    QStringList comments;
    for (int r = 0; r < m_list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = m_list->topLevelItem(r);
        const qint64 moment = item->data(ColumnUrl, ScheduleTimeRole).toLongLong();
        if (moment == 0 || moment >= now()) continue;
        item->setData(ColumnUrl, ScheduleTimeRole, qint64(0));
        urls << item->text(ColumnUrl);
        comments << item->text(ColumnComment);
        item->setText(ColumnInfo, Strings::szStartedInfo);
    }
    if (!urls.isEmpty()) StartDownloads(urls, comments);
}

void CQueueView::applyStayOnTop() {
    if (m_settings.snapshot().m_bStayOnTop) setTopMost(window(), true);
}

void CQueueView::OnDownload() {
    QList<QTreeWidgetItem*> rows;
    if (!rowsToActOn(m_settings.snapshot().m_bConfirmDownloadAll, Strings::szConfirmDownloadAll, rows))
        return;
    QStringList urls;
    QStringList comments;
    for (QTreeWidgetItem* row : rows) {
        urls << row->text(ColumnUrl);
        comments << row->text(ColumnComment);
        delete row;
    }
    StartDownloads(urls, comments);
}

bool CQueueView::rowsToActOn(bool ask, const QString& question, QList<QTreeWidgetItem*>& rows) {
    rows = selectedRowsFromLast();
    if (!rows.isEmpty()) return true;
    if (ask && !confirm(question)) return false;
    for (int r = m_list->topLevelItemCount() - 1; r >= 0; --r) rows << m_list->topLevelItem(r);
    return true;
}

void CQueueView::OnSchedule() {
    QList<QTreeWidgetItem*> rows;
    if (!rowsToActOn(m_settings.snapshot().m_bConfirmScheduleAll, Strings::szConfirmScheduleAll, rows))
        return;
    CScheduleDlg dialog(nullptr, QDateTime::fromSecsSinceEpoch(now()));
    if (Modal::doModal(dialog) != Modal::IdOk) return;
    const QString info = ScheduleText::format(dialog.m_time);
    for (QTreeWidgetItem* row : rows) {
        row->setText(ColumnInfo, info);
        row->setData(ColumnUrl, ScheduleTimeRole, dialog.m_time);
    }
    LayoutColumns();
}

void CQueueView::StartDownloads(const QStringList& urls, const QStringList& comments) {
    m_starter->start(urls, comments);
}

void CQueueView::setClock(Clock clock) { m_clock = std::move(clock); }

qint64 CQueueView::now() const {
    return m_clock ? m_clock() : QDateTime::currentSecsSinceEpoch();
}

// Whenever the list repaints, the main window shows the application title again.
bool CQueueView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::Paint) {
        QWidget* top = window();
        if (top != this && top->windowTitle() != Strings::szAppTitle)
            top->setWindowTitle(Strings::szAppTitle);
    }
    return QWidget::eventFilter(watched, event);
}

void CQueueView::OnEditPaste() {
    UrlIntake(*this).paste(QApplication::clipboard()->text());
}

void CQueueView::OnAddUrl() { UrlIntake(*this).addTyped(); }

bool CQueueView::confirm(const QString& question) {
    return Modal::messageBox(question, Modal::MbYesNoCancel | Modal::MbIconQuestion, this,
                             Strings::szAppTitle) == Modal::IdYes;
}

QList<QTreeWidgetItem*> CQueueView::selectedRowsFromLast() const {
    QList<QTreeWidgetItem*> rows;
    for (int r = m_list->topLevelItemCount() - 1; r >= 0; --r) {
        if (m_list->topLevelItem(r)->isSelected()) rows << m_list->topLevelItem(r);
    }
    return rows;
}

void CQueueView::OnComment() {
    QList<QTreeWidgetItem*> rows = selectedRowsFromLast();
    if (rows.isEmpty()) {
        if (!confirm(Strings::szConfirmCommentAll)) return;
        for (int r = m_list->topLevelItemCount() - 1; r >= 0; --r) rows << m_list->topLevelItem(r);
    }
    CCommentDlg dialog(QString(), this);
    if (Modal::doModal(dialog) == Modal::IdCancel) return;
    for (QTreeWidgetItem* row : rows) row->setText(ColumnComment, dialog.comment());
    LayoutColumns();
}

void CQueueView::OnEditCopy() {
    QString text;
    for (int r = 0; r < m_list->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = m_list->topLevelItem(r);
        if (row->isSelected()) text += row->text(ColumnUrl) + Strings::szLineBreak;
    }
    QString failure;
    switch (Clipboard::replaceText(text)) {
        case Clipboard::Result::Ok: return;
        case Clipboard::Result::OpenFailed: failure = Strings::szClipboardOpenFailed; break;
        case Clipboard::Result::EmptyFailed: failure = Strings::szClipboardEmptyFailed; break;
        case Clipboard::Result::SetFailed: failure = Strings::szClipboardSetFailed; break;
    }
    Modal::messageBox(failure, Modal::MbOk | Modal::MbIconExclamation, this);
}

void CQueueView::deleteSelectedRows() {
    for (QTreeWidgetItem* row : selectedRowsFromLast()) delete row;
}

// The rows go also when the copy failed: the message has said what was not copied.
void CQueueView::OnEditCut() {
    OnEditCopy();
    deleteSelectedRows();
    LayoutColumns();
}

void CQueueView::OnEditClear() {
    if (m_list->selectionModel()->hasSelection()) {
        deleteSelectedRows();
    } else {
        if (m_settings.snapshot().m_bConfirmClearAll && !confirm(Strings::szConfirmClearAll)) return;
        m_list->clear();
    }
    LayoutColumns();
}

// Queued, so that the command that asked for it has ended before the window closes.
void CQueueView::OnCloseMain() {
    QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection);
}

void CQueueView::OnSelectAll() { m_list->selectAll(); }

void CQueueView::ShowQueueMenu() {
    m_actions->updateEnabled();
    QMenu menu(this);
    m_actions->fillContextMenu(menu);
    menu.exec(QCursor::pos());
}

Qt::DropAction CQueueView::OnDragEnter(const QMimeData* data) {
    m_bCanDrop = data && data->hasText();
    return OnDragOver();
}

Qt::DropAction CQueueView::OnDragOver() const { return m_bCanDrop ? Qt::CopyAction : Qt::IgnoreAction; }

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

void CQueueView::dragEnterEvent(QDragEnterEvent* event) { answerDrag(event, OnDragEnter(event->mimeData())); }

void CQueueView::dragMoveEvent(QDragMoveEvent* event) { answerDrag(event, OnDragOver()); }

void CQueueView::dragLeaveEvent(QDragLeaveEvent* event) { QWidget::dragLeaveEvent(event); }

void CQueueView::dropEvent(QDropEvent* event) {
    answerDrag(event, OnDrop(event->mimeData()) ? Qt::CopyAction : Qt::IgnoreAction);
}
