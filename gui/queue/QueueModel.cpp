#include "gui/queue/QueueModel.h"

#include <QMimeData>
#include <algorithm>
#include <limits>
#include <numeric>

#include "gui/queue/TypeIcons.h"
#include "queue/ParallelShares.h"
#include "res/IntakeStrings.h"
#include "res/QueueStrings.h"

QueueModel::QueueModel(QObject* parent) : QAbstractTableModel(parent) {
    for (int typeClass = 0; typeClass < FileTypeClassifier::kClassCount; ++typeClass)
        m_icons[size_t(typeClass)] = TypeIcons::icon(typeClass);
}

void QueueModel::setMeasure(Measure measure, MeasureMaker forThreads) {
    m_measure = std::move(measure);
    m_makeMeasure = std::move(forThreads);
    // A width cached under the old measure would otherwise be returned for an equal text. A
    // cleared entry can't match, because measured() returns before the comparison when its text is
    // empty.
    for (QString& text : m_lastText) text.clear();
    for (ColumnMaxima& maxima : m_maxima) maxima.clear();
    for (Stored& stored : m_rows) {
        measureRow(stored);
        count(stored);
    }
}

int QueueModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size(); }

int QueueModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString QueueModel::text(int r, int column) const {
    const QueueRow& at = row(r);
    switch (column) {
        case ColumnUrl:
            return at.url;
        case ColumnInfo:
            return at.info;
        case ColumnComment:
            return at.comment;
        default:
            return QString();
    }
}

QVariant QueueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= size()) return QVariant();
    const QueueRow& at = row(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::DecorationRole:
            // The class indexes the array unchecked, so a row must carry a value from 0 to
            // kClassCount - 1.
            if (index.column() == ColumnUrl) return m_icons[size_t(at.typeClass)];
            return QVariant();
        case ScheduleTimeRole:
            if (index.column() == ColumnUrl) return at.scheduleTime;
            return QVariant();
        case TypeClassRole:
            if (index.column() == ColumnUrl) return at.typeClass;
            return QVariant();
        default:
            return QVariant();
    }
}

QString QueueModel::heading(int column) const {
    switch (column) {
        case ColumnUrl:
            return Strings::szColumnUrl;
        case ColumnInfo:
            return Strings::szColumnInfo;
        case ColumnComment:
            return Strings::szColumnComment;
        default:
            return QString();
    }
}

QVariant QueueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    return heading(section);
}

Qt::ItemFlags QueueModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

const QString& QueueModel::field(const QueueRow& row, int column) {
    if (column == ColumnInfo) return row.info;
    if (column == ColumnComment) return row.comment;
    return row.url;
}

// Needs a column from 0 to ColumnCount - 1. Empty text, or any text while no measure is set, gives
// 0 and leaves the cached pair alone, so an empty cell between two equal texts doesn't cost a
// second measuring.
int QueueModel::measured(int column, const QString& text) {
    if (text.isEmpty() || !m_measure) return 0;
    const size_t c = size_t(column);
    if (text.size() == m_lastText[c].size() && text == m_lastText[c]) return m_lastWidth[c];
    m_lastText[c] = text;
    m_lastWidth[c] = m_measure(text);
    return m_lastWidth[c];
}

void QueueModel::measureRow(Stored& stored) {
    for (int c = 0; c < ColumnCount; ++c)
        stored.widths[size_t(c)] = measured(c, field(stored.row, c));
}

void QueueModel::count(const Stored& stored) {
    for (int c = 0; c < ColumnCount; ++c) m_maxima[size_t(c)].add(stored.widths[size_t(c)]);
    if (stored.row.scheduleTime != 0) ++m_scheduled;
}

// Must run while the row still holds the widths and schedule time it was counted with; after an
// edit it would take the wrong values out of the totals.
void QueueModel::uncount(const Stored& stored) {
    for (int c = 0; c < ColumnCount; ++c) m_maxima[size_t(c)].remove(stored.widths[size_t(c)]);
    if (stored.row.scheduleTime != 0) --m_scheduled;
}

int QueueModel::append(std::vector<QueueRow> rows) {
    const int first = size();
    // Row numbers are ints, so the table stops at one below the largest int. Rows beyond the room
    // left are cut from the end of the batch.
    const size_t room = size_t(std::numeric_limits<int>::max() - 1) - m_rows.size();
    if (rows.size() > room) rows.resize(room);
    if (rows.empty()) return first;
    std::vector<Stored> added;
    added.reserve(rows.size());
    for (QueueRow& row : rows) added.push_back(Stored{std::move(row), {}});
    if (!measureInParallel(added)) {
        for (Stored& stored : added) measureRow(stored);
    }
    // The end row is inclusive: 3 rows appended to 10 are announced as 10 to 12. An empty batch
    // has returned above, as it would give an end before its start.
    beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
    for (Stored& stored : added) {
        count(stored);
        m_rows.push_back(std::move(stored));
    }
    endInsertRows();
    return first;
}

bool QueueModel::measureInParallel(std::vector<Stored>& rows) const {
    // Threads are used from 8192 rows, two shares of 4096, and only if a maker was given. On false
    // no width has been touched and append() measures one by one.
    if (!m_makeMeasure || rows.size() < 2 * kRowsPerThread) return false;
    ParallelShares::run(rows.size(), kRowsPerThread, [this, &rows](size_t begin, size_t end) {
        const Measure measure = m_makeMeasure();
        // Each share keeps its own last texts instead of the members that measured() uses, so
        // threads share no cache and write only to their own rows.
        std::array<QString, ColumnCount> lastText;
        std::array<int, ColumnCount> lastWidth{};
        for (size_t r = begin; r < end; ++r) {
            for (int c = 0; c < ColumnCount; ++c) {
                const QString& text = field(rows[r].row, c);
                const size_t at = size_t(c);
                // The width stays at the 0 it was created with, the same result measured() gives
                // for empty text.
                if (text.isEmpty()) continue;
                if (text != lastText[at]) {
                    lastText[at] = text;
                    lastWidth[at] = measure(text);
                }
                rows[r].widths[at] = lastWidth[at];
            }
        }
    });
    return true;
}

void QueueModel::remove(const std::vector<Range>& ranges) {
    if (ranges.empty()) return;
    if (ranges.size() == 1) {
        const Range range = ranges.front();
        beginRemoveRows(QModelIndex(), range.first, range.last);
        for (int r = range.first; r <= range.last; ++r) uncount(m_rows[size_t(r)]);
        m_rows.erase(m_rows.begin() + range.first, m_rows.begin() + range.last + 1);
        endRemoveRows();
        return;
    }
    // Rows from several places: moved together in one pass, told to the views as one reset.
    beginResetModel();
    // Rows before the first range stay where they are. With 6 rows and ranges 1..2 and 4..4, row 3
    // moves to 1 and row 5 to 2, and the list is cut to 3 rows. Each row is visited once, however
    // many ranges there are.
    size_t kept = size_t(ranges.front().first);
    size_t next = 0;
    for (size_t r = kept; r < m_rows.size(); ++r) {
        while (next < ranges.size() && size_t(ranges[next].last) < r) ++next;
        // Ranges ending before r have been passed, so the current one holds r exactly when it
        // starts at or before it. This relies on ascending order.
        const bool removed = next < ranges.size() && size_t(ranges[next].first) <= r;
        if (removed) {
            uncount(m_rows[r]);
        } else {
            if (kept != r) m_rows[kept] = std::move(m_rows[r]);
            ++kept;
        }
    }
    m_rows.resize(kept);
    endResetModel();
}

void QueueModel::clear() {
    if (m_rows.empty()) return;
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    for (ColumnMaxima& maxima : m_maxima) maxima.clear();
    m_scheduled = 0;
    endResetModel();
}

void QueueModel::remeasure(Stored& stored, const QueueRow& before) {
    for (int c = 0; c < ColumnCount; ++c) {
        const QString& now = field(stored.row, c);
        if (now == field(before, c)) continue;
        const size_t at = size_t(c);
        // The old width has to leave the maxima before it is overwritten, or it would stay counted
        // with no row behind it.
        m_maxima[at].remove(stored.widths[at]);
        stored.widths[at] = measured(c, now);
        m_maxima[at].add(stored.widths[at]);
    }
    // Only crossing zero matters: 0 to 9 adds one, 9 to 0 takes one off, and 5 to 9 changes
    // nothing.
    if ((before.scheduleTime != 0) != (stored.row.scheduleTime != 0))
        m_scheduled += stored.row.scheduleTime != 0 ? 1 : -1;
}

void QueueModel::change(const std::vector<Range>& ranges,
                        const std::function<void(QueueRow&)>& edit) {
    if (ranges.empty()) return;
    for (const Range& range : ranges) {
        for (int r = range.first; r <= range.last; ++r) {
            Stored& stored = m_rows[size_t(r)];
            // The edit works in place, so this copy is what remeasure() compares against and where
            // the fixed fields are restored from. The edit must not remove rows, because stored
            // refers into m_rows.
            const QueueRow before = stored.row;
            edit(stored.row);
            stored.row.url = before.url;  // the address of a row stays as it came
            stored.row.typeClass = before.typeClass;
            remeasure(stored, before);
        }
    }
    // One rectangle spans everything from the first range to the last, so ranges 2..3 and 8..8
    // also report the unedited rows 4 to 7.
    emit dataChanged(index(ranges.front().first, 0), index(ranges.back().last, ColumnCount - 1));
}

void QueueModel::change(int r, const std::function<void(QueueRow&)>& edit) {
    change({{r, r}}, edit);
}

namespace {

// Runs with neighbouring runs joined.
std::vector<QueueModel::Range> joined(const std::vector<QueueModel::Range>& runs) {
    std::vector<QueueModel::Range> out;
    for (const QueueModel::Range& run : runs) {
        if (!out.empty() && out.back().last + 1 >= run.first)
            out.back().last = std::max(out.back().last, run.last);
        else
            out.push_back(run);
    }
    return out;
}

}  // namespace

std::vector<QueueModel::Range> QueueModel::move(const std::vector<Range>& given, Place place) {
    if (place == Place::Top) return moveBefore(given, 0);
    if (place == Place::Bottom) return moveBefore(given, size());
    std::vector<Range> runs = joined(given);
    if (runs.empty() || runs.front().first < 0 || runs.back().last >= size()) return runs;
    std::vector<BlockMove> moves;
    std::vector<Range> after;
    if (place == Place::Up) {
        for (const Range& run : runs) {
            if (run.first == 0) {
                after.push_back(run);
                continue;
            }
            moves.push_back({run.first, run.last, run.first - 1});
            after.push_back({run.first - 1, run.last - 1});
        }
    } else {
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            if (run->last == size() - 1) {
                after.push_back(*run);
                continue;
            }
            moves.push_back({run->first, run->last, run->last + 2});
            after.push_back({run->first + 1, run->last + 1});
        }
        std::reverse(after.begin(), after.end());
    }
    apply(moves, runs, -1);
    return joined(after);
}

// The runs above `before` go first, the lowest of them first to its place; then those below,
// the highest first. A run across `before` is two parts, one on each side.
std::vector<QueueModel::Range> QueueModel::moveBefore(const std::vector<Range>& given, int before) {
    std::vector<Range> runs = joined(given);
    if (runs.empty() || runs.front().first < 0 || runs.back().last >= size()) return runs;
    before = std::clamp(before, 0, size());
    std::vector<BlockMove> moves;
    int at = before;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const int last = std::min(run->last, before - 1);
        if (run->first > last) continue;
        if (last != at - 1) moves.push_back({run->first, last, at});
        at -= last - run->first + 1;
    }
    const int start = at;
    at = before;
    for (const Range& run : runs) {
        const int first = std::max(run.first, before);
        if (first > run.last) continue;
        if (first != at) moves.push_back({first, run.last, at});
        at += run.last - first + 1;
    }
    apply(moves, runs, before);
    return {{start, at - 1}};
}

// Few moves of few rows are told one by one; others are done in one pass over the rows they
// span, so moving thousands of runs costs one walk over those rows and not one per run (each
// move makes the selection track every selected cell again).
void QueueModel::apply(const std::vector<BlockMove>& moves, const std::vector<Range>& runs,
                       int gatherAt) {
    if (moves.empty()) return;
    qint64 rows = 0;
    for (const Range& run : runs) rows += run.last - run.first + 1;
    if (moves.size() <= kSeparateMoves && rows <= kRowsMovedSeparately) {
        for (const BlockMove& move : moves) moveBlock(move);
        return;
    }
    int lo = gatherAt < 0 ? size() : std::min(runs.front().first, gatherAt);
    int hi = gatherAt < 0 ? 0 : std::max(runs.back().last + 1, gatherAt);
    for (const BlockMove& move : moves) {
        lo = std::min({lo, move.first, move.before});
        hi = std::max({hi, move.last + 1, move.before});
    }
    std::vector<int> order(size_t(hi - lo));
    if (gatherAt < 0) {
        std::iota(order.begin(), order.end(), 0);
        for (const BlockMove& move : moves) {
            auto first = order.begin() + (move.first - lo);
            auto end = order.begin() + (move.last + 1 - lo);
            auto before = order.begin() + (move.before - lo);
            if (before < first)
                std::rotate(before, first, end);
            else
                std::rotate(first, end, before);
        }
    } else {
        // Unmoved rows above the place, the moved rows, unmoved rows below it.
        std::vector<char> moved(order.size(), 0);
        for (const Range& run : runs) {
            for (int r = run.first; r <= run.last; ++r) moved[size_t(r - lo)] = 1;
        }
        size_t next = 0;
        for (int r = lo; r < gatherAt; ++r)
            if (!moved[size_t(r - lo)]) order[next++] = r - lo;
        for (int r = lo; r < hi; ++r)
            if (moved[size_t(r - lo)]) order[next++] = r - lo;
        for (int r = gatherAt; r < hi; ++r)
            if (!moved[size_t(r - lo)]) order[next++] = r - lo;
    }
    reorder(lo, order);
}

void QueueModel::moveBlock(const BlockMove& move) {
    if (!beginMoveRows(QModelIndex(), move.first, move.last, QModelIndex(), move.before)) return;
    const auto first = m_rows.begin() + move.first;
    const auto end = m_rows.begin() + move.last + 1;
    const auto before = m_rows.begin() + move.before;
    if (before < first)
        std::rotate(before, first, end);
    else
        std::rotate(first, end, before);
    endMoveRows();
}

void QueueModel::reorder(int lo, const std::vector<int>& order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Stored> moved;
    moved.reserve(order.size());
    for (int old : order) moved.push_back(std::move(m_rows[size_t(lo) + size_t(old)]));
    std::move(moved.begin(), moved.end(), m_rows.begin() + lo);
    std::vector<int> placeOf(order.size());
    for (size_t now = 0; now < order.size(); ++now) placeOf[size_t(order[now])] = int(now);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const int r = index.row();
        const bool inside = r >= lo && r < lo + int(order.size());
        to << this->index(inside ? lo + placeOf[size_t(r - lo)] : r, index.column());
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QStringList QueueModel::mimeTypes() const { return {QStringLiteral("text/plain")}; }

QMimeData* QueueModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<int> rows;
    rows.reserve(size_t(indexes.size()));
    for (const QModelIndex& index : indexes)
        if (index.isValid() && index.row() < size()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QString text;
    for (int r : rows) text += row(r).url + Strings::szLineBreak;
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}
