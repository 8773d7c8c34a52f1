#pragma once

#include <QObject>

class QAbstractItemView;
class QModelIndex;

// Shows a cell's whole text as its tool tip when the cell is too narrow for it; other cells
// keep the model's own tool tip.
class TruncatedCellTips : public QObject {
    Q_OBJECT
public:
    // Watches the view's cells; the watcher lives as long as the view.
    static void install(QAbstractItemView* view);
    // The cell's text does not fit its width.
    static bool isTruncated(const QAbstractItemView* view, const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TruncatedCellTips(QAbstractItemView* view);
    QAbstractItemView* m_view;
};
