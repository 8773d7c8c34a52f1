#pragma once

#include <QObject>
#include <vector>

#include "gui/queue/QueueModel.h"

// Keeps ranges of queue rows pointing at the same rows while a dialog is open: rows removed
// meanwhile drop out, rows inserted before them shift them on, and a reset of the model loses
// them all, so what the dialog decides never reaches a row that went away or a wrong one.
class RowRangeTracker : public QObject {
    Q_OBJECT
public:
    using Range = QueueModel::Range;

    RowRangeTracker(QAbstractItemModel* model, std::vector<Range> ranges);

    // The rows still there, ascending and disjoint.
    const std::vector<Range>& ranges() const { return m_ranges; }

    // `ranges` after rows first..last were removed, or inserted there.
    static std::vector<Range> afterRemoval(const std::vector<Range>& ranges, int first, int last);
    static std::vector<Range> afterInsertion(const std::vector<Range>& ranges, int first, int last);

private:
    std::vector<Range> m_ranges;
};
