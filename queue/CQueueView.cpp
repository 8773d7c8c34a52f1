/*
 * Shows the queue as a three-column list whose items hold all the row data. A new row passes
 * through AddRow() to addRowHere(), which classifies the address, fills an item and appends it;
 * the list model's signals then make the command actions refresh their enabled state. Construction
 * and each resize size the list first and the columns after it, because the column widths depend
 * on the list's width. The view also runs a one-second timer and watches the list's viewport for
 * paint events.
 */
#include "queue/CQueueView.h"

#include <QAction>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "frame/CAboutDlg.h"
#include "platform/Modal.h"
#include "platform/UiThread.h"
#include "queue/QueueActions.h"
#include "queue/TypeIcons.h"
#include "res/AppStrings.h"
#include "res/QueueStrings.h"
#include "res/ResourceIds.h"

namespace {

constexpr int kCellPadding = 12;

}  // namespace

CQueueView::CQueueView(AppSettingsStore& settings, QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_list(new QTreeWidget(this)),
      m_actions(new QueueActions(m_list, this)) {
    setObjectName(QStringLiteral("queueView"));
    m_list->setObjectName(QStringLiteral("queueList"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({Strings::szColumnUrl, Strings::szColumnInfo, Strings::szColumnComment});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setIconSize(QSize(16, 16));
    // Qt would otherwise stretch the comment column itself and override the width LayoutColumns()
    // gives it.
    m_list->header()->setStretchLastSection(false);
    // LayoutColumns() may work out a comment width of 0 in a narrow window; a larger minimum would
    // keep the column from shrinking that far.
    m_list->header()->setMinimumSectionSize(0);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A scroll area paints on its viewport, so the filter has to sit there and not on the list
    // itself to see the paint events.
    m_list->viewport()->installEventFilter(this);

    for (int typeClass = 0; typeClass < FileTypeClassifier::kClassCount; ++typeClass)
        m_imageList[typeClass] = TypeIcons::icon(typeClass);

    // Must come before LayoutColumns(), which reads the list's width.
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
    connect(m_actions->action(QueueActions::About), &QAction::triggered, this, &CQueueView::OnAbout);
}

CQueueView::~CQueueView() = default;

void CQueueView::OnAbout() {
    CAboutDlg dialog(this, window());
    Modal::doModal(dialog);
}

int CQueueView::rowCount() const { return m_list->topLevelItemCount(); }

int CQueueView::AddRow(QString url, QString info, QString comment) {
    // The lambda may refer to the parameters without copying them because its result is needed
    // before AddRow() can return.
    return callOnThreadOf(this, [&] { return addRowHere(url, info, comment); });
}

// Runs on the thread of the view. The columns keep their widths here, so a caller that wants them
// to fit the new row calls LayoutColumns() afterwards, once for a whole batch if it adds many.
int CQueueView::addRowHere(const QString& url, const QString& info, const QString& comment) {
    const int typeClass = FileTypeClassifier::classify(url);
    auto* item = new QTreeWidgetItem;
    item->setText(ColumnUrl, url);
    item->setIcon(ColumnUrl, m_imageList[typeClass]);
    // 0 marks a row that is not scheduled.
    item->setData(ColumnUrl, ScheduleTimeRole, qint64(0));
    item->setData(ColumnUrl, TypeClassRole, typeClass);
    item->setText(ColumnInfo, info.isEmpty() ? Strings::szPendingInfo : info);
    if (!comment.isEmpty()) item->setText(ColumnComment, comment);
    // The count before the append is the index of the new row: with 3 rows present, the new one
    // gets index 3.
    const int index = m_list->topLevelItemCount();
    // The item is filled before this call, so the slots that rowsInserted triggers see a complete
    // row. The list owns the item from here on.
    m_list->addTopLevelItem(item);
    return index;
}

// Measures every heading and every cell on each call, so the cost grows with the number of rows.
void CQueueView::LayoutColumns() {
    const QFontMetrics cellMetrics(m_list->font());
    const QFontMetrics headingMetrics(m_list->header()->font());
    const int listWidth = m_list->width();
    const int rows = m_list->topLevelItemCount();
    QTreeWidgetItem* header = m_list->headerItem();

    // The headings set the least width of each column; cells can only widen it.
    int widths[ColumnCount];
    for (int c = 0; c < ColumnCount; ++c)
        widths[c] = headingMetrics.horizontalAdvance(header->text(c)) + kCellPadding;

    if (rows == 0) {
        // Without rows the comment column takes what the other two leave: a 600 pixel list with
        // headings of 50 and 110 gives it 440. In a list narrower than those two it gets 0, never
        // a negative width.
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
    // Spare room goes to the comment column: widths of 200, 100 and 80 in a 600 pixel list leave
    // the first two alone and raise the third to 300. When the columns need more than the list
    // has, they keep their full widths.
    if (m_list->width() > total) {
        m_list->setColumnWidth(ColumnComment, m_list->width() - m_list->columnWidth(ColumnUrl) -
                                                  m_list->columnWidth(ColumnInfo));
    }
}

// The right edge of row 0's icon, counted from the list's left edge.
int CQueueView::iconAllowance() const {
    // The margin comes from the current style; a style margin of 2 and the 16 pixel icons give 2 +
    // 1 + 16 = 19.
    const int margin = m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1;
    return margin + m_list->iconSize().width();
}

void CQueueView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The list is not in a Qt layout, so it follows the view by hand, and it must have its new
    // size before the columns are laid out.
    m_list->setGeometry(0, 0, event->size().width(), event->size().height());
    LayoutColumns();
}

void CQueueView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_scheduleTimer) OnTimer(Res::ID_TIMER_SCHEDULE);
    QWidget::timerEvent(event);
}

void CQueueView::OnTimer(int timerId) {
    // Scheduled starts arrive with the download commands.
    Q_UNUSED(timerId);
}

// Whenever the list repaints, the main window shows the application title again.
bool CQueueView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::Paint) {
        QWidget* top = window();
        // Setting the title only when it differs avoids a needless change on every repaint. A view
        // that is its own top-level window is left alone.
        if (top != this && top->windowTitle() != Strings::szAppTitle)
            top->setWindowTitle(Strings::szAppTitle);
    }
    return QWidget::eventFilter(watched, event);
}
