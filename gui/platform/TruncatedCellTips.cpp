/*
 * An event filter on the view's viewport catches tool tip requests, finds the cell under the
 * pointer and compares its text's measured width with the room left in the cell.
 */
#include "gui/platform/TruncatedCellTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>

TruncatedCellTips::TruncatedCellTips(QAbstractItemView* view) : QObject(view), m_view(view) {}

void TruncatedCellTips::install(QAbstractItemView* view) {
    view->viewport()->installEventFilter(new TruncatedCellTips(view));
}

bool TruncatedCellTips::isTruncated(const QAbstractItemView* view, const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return false;
    const QRect cell = view->visualRect(index);
    // The text's room: the cell less the style's margins and any icon.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int room = cell.width() - 2 * margin;
    // With a margin of 3, a cell 100 wide leaves 94 for text; an icon 16 wide takes 22 more,
    // leaving 72.
    if (!index.data(Qt::DecorationRole).isNull()) room -= view->iconSize().width() + 2 * margin;
    return view->fontMetrics().horizontalAdvance(text) > room;
}

bool TruncatedCellTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // The position is relative to the watched viewport, as indexAt() expects.
    const QModelIndex index = m_view->indexAt(help->pos());
    if (!index.isValid() || !isTruncated(m_view, index)) return false;
    QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(),
                       m_view->viewport(), m_view->visualRect(index));
    return true;
}
