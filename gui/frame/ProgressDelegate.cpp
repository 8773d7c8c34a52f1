/*
 * Paints a cell in two passes through the widget's own style: first the item background without
 * its text, then a progress bar carrying that text. A negative position skips both and leaves the
 * cell to the standard painting.
 */
#include "gui/frame/ProgressDelegate.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionProgressBar>

ProgressDelegate::ProgressDelegate(int positionRole, QObject* parent)
    : QStyledItemDelegate(parent), m_positionRole(positionRole) {}

void ProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // A model that returns nothing for this role yields 0, which draws a bar at 0 percent; only a
    // negative number selects the plain cell.
    const int position = index.data(m_positionRole).toInt();
    if (position < 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The selection shows beneath the bar.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption() filled in the cell's text. Left there, it would be drawn under the bar as
    // well as on it.
    background.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(2, 2, -2, -2);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = position;
    bar.text = index.data(Qt::DisplayRole).toString();
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    bar.state = option.state | QStyle::State_Horizontal;
    bar.direction = option.direction;
    bar.palette = option.palette;
    bar.fontMetrics = option.fontMetrics;
    style->drawControl(QStyle::CE_ProgressBar, &bar, painter, option.widget);
}
