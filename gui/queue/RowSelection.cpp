/*
 * Turns a selection's rectangles, which come in no set order and may share rows, into sorted runs
 * in which each row appears once.
 */
#include "gui/queue/RowSelection.h"

#include <QItemSelectionModel>
#include <algorithm>

std::vector<QueueModel::Range> RowSelection::ranges(const QItemSelectionModel& selection) {
    std::vector<QueueModel::Range> runs;
    for (const QItemSelectionRange& range : selection.selection()) {
        if (range.isValid() && !range.parent().isValid())
            runs.push_back({range.top(), range.bottom()});
    }
    std::sort(runs.begin(), runs.end(), [](const QueueModel::Range& a, const QueueModel::Range& b) {
        return a.first < b.first;
    });
    std::vector<QueueModel::Range> joined;
    for (const QueueModel::Range& run : runs) {
        // The + 1 joins runs that merely touch: 1..2 and 3..3 become 1..3, while 5..6 stays apart.
        // The larger end is kept because a run can lie inside the one before it.
        if (!joined.empty() && run.first <= joined.back().last + 1)
            joined.back().last = std::max(joined.back().last, run.last);
        else
            joined.push_back(run);
    }
    return joined;
}

int RowSelection::rows(const std::vector<QueueModel::Range>& ranges) {
    int count = 0;
    for (const QueueModel::Range& range : ranges) count += range.last - range.first + 1;
    return count;
}
