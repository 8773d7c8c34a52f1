#pragma once

#include <vector>

#include "gui/queue/QueueModel.h"

class QItemSelectionModel;

// The selected rows of a list as runs of neighbouring rows: the selection model keeps ranges,
// so the runs (and their number of rows) come from the ranges, never from a walk over rows.
class RowSelection {
public:
    // The selected top-level rows as ascending, disjoint runs; neighbouring runs are joined.
    static std::vector<QueueModel::Range> ranges(const QItemSelectionModel& selection);
    static int rows(const std::vector<QueueModel::Range>& ranges);
    static int rows(const QItemSelectionModel& selection) { return rows(ranges(selection)); }
};
