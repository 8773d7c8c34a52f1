/*
 * Derives the Tab order of a window from its layouts. collectLayout, collectItem and collectWidget
 * call one another to walk nested layouts and widgets depth first, appending to one shared list.
 * setTabOrderFromLayout then links the neighbours in that list.
 */
#include "gui/platform/LayoutTabOrder.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QWidget>
#include <algorithm>

namespace {

void collectLayout(QLayout* layout, QList<QWidget*>& controls);

void collectWidget(QWidget* widget, QList<QWidget*>& controls) {
    // A widget that is a window of its own has its own Tab chain and is left out.
    if (!widget || widget->isWindow()) return;
    // The widget goes in ahead of its contents, so a checkable group box comes before the controls
    // inside it. Children of a widget without a layout are not found.
    if (widget->focusPolicy() & Qt::TabFocus) controls.append(widget);
    if (widget->layout()) collectLayout(widget->layout(), controls);
}

// A spacer holds neither widget nor layout and adds nothing.
void collectItem(QLayoutItem* item, QList<QWidget*>& controls) {
    if (!item) return;
    if (item->widget())
        collectWidget(item->widget(), controls);
    else if (item->layout())
        collectLayout(item->layout(), controls);
}

// A grid's items in reading order, whatever order they were added in.
QList<QLayoutItem*> gridItems(QGridLayout* grid) {
    struct Placed {
        int row, column;
        QLayoutItem* item;
    };
    QList<Placed> placed;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        placed.append({row, column, grid->itemAt(i)});
    }
    // Items added at (1,0), (0,1) and (0,0) come out as (0,0), (0,1) and (1,0). The stable sort
    // keeps items sharing a cell in the order they were added.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    });
    QList<QLayoutItem*> items;
    for (const Placed& p : placed) items.append(p.item);
    return items;
}

QList<QLayoutItem*> formItems(QFormLayout* form) {
    QList<QLayoutItem*> items;
    for (int row = 0; row < form->rowCount(); ++row)
        for (auto role :
             {QFormLayout::SpanningRole, QFormLayout::LabelRole, QFormLayout::FieldRole})
            if (QLayoutItem* item = form->itemAt(row, role)) items.append(item);
    return items;
}

void collectLayout(QLayout* layout, QList<QWidget*>& controls) {
    QList<QLayoutItem*> items;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        items = gridItems(grid);
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        items = formItems(form);
    } else {
        for (int i = 0; i < layout->count(); ++i) items.append(layout->itemAt(i));
    }
    for (QLayoutItem* item : items) collectItem(item, controls);
}

}  // namespace

QList<QWidget*> controlsInLayoutOrder(QWidget* window) {
    QList<QWidget*> controls;
    if (window && window->layout()) collectLayout(window->layout(), controls);
    return controls;
}

void setTabOrderFromLayout(QWidget* window) {
    const QList<QWidget*> controls = controlsInLayoutOrder(window);
    // Each call puts the second control right after the first, so the pairs must run from front to
    // back: A, B, C gives A to B, then B to C. Starting at 1 makes an empty or single-item list do
    // nothing.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}
