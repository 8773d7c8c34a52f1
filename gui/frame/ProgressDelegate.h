#pragma once

#include <QStyledItemDelegate>

// Draws a cell as a progress bar from the model's position role (an int percentage, -1 while
// unknown: then the cell stays empty), with the cell's text on it.
class ProgressDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ProgressDelegate(int positionRole, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int m_positionRole;
};
