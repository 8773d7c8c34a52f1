#pragma once

#include <QHeaderView>
#include <QTableView>

// The queue's list: a table whose rows all have one fixed height and no row headings, so rows
// arriving or leaving at a million rows cost what they cost at ten (a tree lays out all its rows
// again at every insertion and keeps an item of its own per row). It keeps the keys of a list:
// Home and End go to the first and the last row, Left and Right scroll sideways, Tab leaves it.
class QueueList : public QTableView {
    Q_OBJECT
public:
    explicit QueueList(QWidget* parent = nullptr);

    // The column headings, as a tree's header().
    QHeaderView* header() const { return horizontalHeader(); }
    // The height of every row: the taller of the font's line and the icons, with the margins.
    int rowHeight() const;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;

private:
    void fixRowHeight();
};
