#include "gui/queue/QueueList.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

QueueList::QueueList(QWidget* parent) : QTableView(parent) {
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setIconSize(QSize(16, 16));
    connect(this, &QAbstractItemView::iconSizeChanged, this, &QueueList::fixRowHeight);
    fixRowHeight();
}

int QueueList::rowHeight() const {
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this) + 1;
    return std::max(fontMetrics().height(), iconSize().height()) + 2 * margin;
}

void QueueList::fixRowHeight() { verticalHeader()->setDefaultSectionSize(rowHeight()); }

void QueueList::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fixRowHeight();
}

QModelIndex QueueList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    switch (cursorAction) {
        case MoveHome:
        case MoveEnd:
            if (rows == 0) return current;
            return model()->index(cursorAction == MoveHome ? 0 : rows - 1,
                                  current.isValid() ? current.column() : 0, rootIndex());
        case MoveLeft:
        case MoveRight: {
            QScrollBar* bar = horizontalScrollBar();
            bar->setValue(bar->value() +
                          (cursorAction == MoveLeft ? -bar->singleStep() : bar->singleStep()));
            return current;
        }
        default:
            return QTableView::moveCursor(cursorAction, modifiers);
    }
}
