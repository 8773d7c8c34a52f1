/*
 * Listens to a model's signals and rewrites a list of row ranges after each change, so the numbers
 * keep naming the rows first chosen. Removals and insertions are worked out by two static
 * functions that need ascending, disjoint input and return the same. Resets, layout changes and
 * row moves empty the list; QueueModel::remove() with several ranges signals a reset and so has
 * that effect too.
 */
#include "gui/queue/RowRangeTracker.h"

RowRangeTracker::RowRangeTracker(QAbstractItemModel* model, std::vector<Range> ranges)
    : QObject(model), m_ranges(std::move(ranges)) {
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                m_ranges = afterRemoval(m_ranges, first, last);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                m_ranges = afterInsertion(m_ranges, first, last);
            });
    // After a reset or a new order no row can be told from another.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_ranges.clear(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { m_ranges.clear(); });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { m_ranges.clear(); });
}

std::vector<RowRangeTracker::Range> RowRangeTracker::afterRemoval(const std::vector<Range>& ranges,
                                                                  int first, int last) {
    const int removed = last - first + 1;
    // With rows 4..7 removed, range 2..5 becomes 2..3 and 9..10 becomes 5..6. Range 5..6 lies
    // wholly inside and turns into 4..3, an end before its start, which the loop drops.
    const auto shifted = [&](int row, int inside) {
        if (row < first) return row;
        return row > last ? row - removed : inside;
    };
    std::vector<Range> kept;
    for (const Range& range : ranges) {
        const Range next{shifted(range.first, first), shifted(range.last, first - 1)};
        if (next.last < next.first) continue;
        // A removal between two ranges can bring them together.
        if (!kept.empty() && kept.back().last + 1 >= next.first)
            kept.back().last = next.last;
        else
            kept.push_back(next);
    }
    return kept;
}

std::vector<RowRangeTracker::Range> RowRangeTracker::afterInsertion(
    const std::vector<Range>& ranges, int first, int last) {
    const int inserted = last - first + 1;
    std::vector<Range> moved;
    for (const Range& range : ranges) {
        if (range.last < first) {
            moved.push_back(range);
        } else if (range.first >= first) {
            // Rows inserted exactly at the start of a range push it down whole.
            moved.push_back({range.first + inserted, range.last + inserted});
        } else {
            // The new rows split the range; they are not among the rows chosen.
            moved.push_back({range.first, first - 1});
            // Inserting 4..6 into range 2..5 leaves 2..3 and 7..8, still four rows.
            moved.push_back({last + 1, range.last + inserted});
        }
    }
    return moved;
}
