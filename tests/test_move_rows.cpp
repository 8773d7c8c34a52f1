/*
 * Moves rows of the queue view and checks where they land, that the selection goes with them, and
 * that a saved queue keeps the new order. Each fixture row carries its first row number as the
 * last part of its address, so the order after a move reads back as plain numbers. A test fills
 * the view, selects runs, moves them, then compares order and selection with a hand-written table
 * or with expectedOrder, a simple reference for random selections. Filling has to come before
 * selecting, since it replaces all rows.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <memory>
#include <random>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "gui/queue/QueueStateStore.h"
#include "tests/support/ScriptedAnswerer.h"

namespace {

using Place = QueueModel::Place;
using Range = QueueModel::Range;

// What moving the runs gives, done the plain way on a list of row numbers.
std::vector<int> expectedOrder(int count, const std::vector<Range>& runs, Place place,
                               int before = -1) {
    // order maps a position to the original row number, while chosen is indexed by that original
    // number. The marks therefore stay with their rows when positions are swapped.
    std::vector<int> order(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) order[size_t(r)] = r;
    std::vector<char> chosen(static_cast<size_t>(count), 0);
    for (const Range& run : runs)
        for (int r = run.first; r <= run.last; ++r) chosen[size_t(r)] = 1;
    if (place == Place::Up || place == Place::Down) {
        // Each chosen row swaps with an unchosen neighbour, nearest the edge first.
        const bool up = place == Place::Up;
        // Starting at the edge lets a run travel as a block. With rows 2-3 chosen and Up, i=2
        // gives 0 2 1 3 and i=3 gives 0 2 3 1. The other direction would find 3 behind chosen 2,
        // leave it, and split the run. A chosen row already at the edge has no neighbour to swap
        // with and stays.
        for (int i = up ? 1 : count - 2; up ? i < count : i >= 0; i += up ? 1 : -1) {
            const int other = up ? i - 1 : i + 1;
            if (chosen[size_t(order[size_t(i)])] && !chosen[size_t(order[size_t(other)])])
                std::swap(order[size_t(i)], order[size_t(other)]);
        }
        return order;
    }
    // before is a boundary in the old numbering, from 0 to count. A value of 0 or more wins over
    // place; a negative one means the top or bottom edge.
    if (before < 0) before = place == Place::Top ? 0 : count;
    std::vector<int> moved, above, below;
    for (int r = 0; r < count; ++r) {
        // Chosen rows are taken out first, so a boundary inside a run does no harm. With six rows,
        // 1 and 4-5 chosen and before 3, above is 0 2, moved is 1 4 5 and below is 3, giving 0 2 1
        // 4 5 3.
        if (chosen[size_t(r)])
            moved.push_back(r);
        else
            (r < before ? above : below).push_back(r);
    }
    above.insert(above.end(), moved.begin(), moved.end());
    above.insert(above.end(), below.begin(), below.end());
    return above;
}

// Members are built in the order they are declared, so settings must stay ahead of view, whose
// constructor takes it.
class MoveRowsTest : public ::testing::Test {
protected:
    MoveRowsTest() : view(settings) {
        view.resize(600, 300);
        view.show();
    }
    // The number at the end of each address is what order() later reads, so the two must change
    // together.
    void fill(int count) {
        view.model()->clear();
        std::vector<QueueRow> rows;
        for (int r = 0; r < count; ++r)
            rows.push_back(QueueRow{QStringLiteral("http://h/%1").arg(r), {}, {}, 0, 0});
        view.AddRows(std::move(rows));
    }
    // Holding several runs relies on selectRows adding to the selection, which is why the old one
    // is cleared once, before the loop.
    void select(const std::vector<Range>& runs) {
        view.list()->clearSelection();
        for (const Range& run : runs) view.selectRows(run.first, run.last);
    }
    std::vector<int> order() const {
        std::vector<int> rows;
        for (int r = 0; r < view.rowCount(); ++r)
            rows.push_back(view.model()->row(r).url.section(u'/', -1).toInt());
        return rows;
    }
    // The rows now selected, as the numbers they had before the move.
    std::vector<int> selectedNumbers() const {
        std::vector<int> rows;
        // Translates selected positions back into original numbers. After rows 2-3 move up the
        // selection is 1-2, and now[1] and now[2] are 2 and 3.
        const std::vector<int> now = order();
        for (const Range& run : view.selectedRanges())
            for (int r = run.first; r <= run.last; ++r) rows.push_back(now[size_t(r)]);
        return rows;
    }
    // Flattens runs into row numbers. The result can be compared with selectedNumbers() because
    // moved rows keep their order among themselves.
    static std::vector<int> numbersOf(const std::vector<Range>& runs) {
        std::vector<int> rows;
        for (const Range& run : runs)
            for (int r = run.first; r <= run.last; ++r) rows.push_back(r);
        return rows;
    }

    AppSettingsStore settings;
    ScriptedAnswerer answerer;
    CQueueView view;
};

}  // namespace

// These two operators stay outside the unnamed namespace so that argument-dependent lookup from
// GoogleTest's templates finds them for QueueModel::Range.
bool operator==(const Range& a, const Range& b) { return a.first == b.first && a.last == b.last; }
std::ostream& operator<<(std::ostream& out, const Range& r) {
    return out << r.first << "-" << r.last;
}

TEST_F(MoveRowsTest, CommandsMoveTheSelectionWhichStaysSelected) {
    // Runs that end up side by side come back as one range: 1 and 4-5 moved to the top are
    // reported as 0-2.
    const struct {
        std::vector<Range> selected;
        QueueActions::Command command;
        std::vector<int> order;
        std::vector<Range> selectedAfter;
    } cases[] = {
        {{{2, 3}}, QueueActions::MoveUp, {0, 2, 3, 1, 4, 5}, {{1, 2}}},
        {{{0, 0}, {3, 3}}, QueueActions::MoveUp, {0, 1, 3, 2, 4, 5}, {{0, 0}, {2, 2}}},  // 0 stays
        {{{1, 1}, {3, 3}}, QueueActions::MoveDown, {0, 2, 1, 4, 3, 5}, {{2, 2}, {4, 4}}},
        {{{5, 5}}, QueueActions::MoveDown, {0, 1, 2, 3, 4, 5}, {{5, 5}}},
        {{{1, 1}, {4, 5}}, QueueActions::MoveTop, {1, 4, 5, 0, 2, 3}, {{0, 2}}},
        {{{0, 1}, {3, 3}}, QueueActions::MoveBottom, {2, 4, 5, 0, 1, 3}, {{3, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        fill(6);
        select(c.selected);
        QAction* action = view.actions()->action(c.command);
        view.actions()->updateEnabled();
        // A move command is enabled by having a selection, even where nothing can move, as with
        // the last row and MoveDown.
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(view.selectedRanges(), c.selectedAfter);
    }
    view.list()->clearSelection();
    view.actions()->updateEnabled();
    EXPECT_FALSE(view.actions()->action(QueueActions::MoveUp)->isEnabled());
}

// Few runs move one model move each, many in one pass: both give the plain result, keep the
// selection on the moved rows and return the runs they fill.
TEST_F(MoveRowsTest, AnySelectionMovesAsThePlainWayWouldMoveIt) {
    // The fixed seed, and taking remainders directly instead of using a library distribution, give
    // the same rounds on every run, so a reported round can be repeated.
    std::mt19937 random(25);
    for (int round = 0; round < 60; ++round) {
        const int count = 1 + int(random() % 120);
        std::vector<Range> runs;
        const int density = 2 + int(random() % 6);
        for (int r = 0; r < count; ++r) {
            if (random() % density) continue;
            // Neighbouring rows extend the last run, so runs are ascending and never touch: rows
            // 3, 4 and 6 become 3-4 and 6-6.
            if (!runs.empty() && runs.back().last + 1 == r)
                runs.back().last = r;
            else
                runs.push_back({r, r});
        }
        if (runs.empty()) continue;
        for (int p = 0; p < 5; ++p) {
            // Pass 4 moves to a boundary and reuses enumerator 3 only to fill the argument. That
            // enumerator must not be Up or Down, or expectedOrder would ignore before.
            const Place place = Place(std::min(p, 3));
            const int before = p == 4 ? int(random() % (count + 1)) : -1;
            SCOPED_TRACE(testing::Message() << "round " << round << " place " << p << " runs "
                                            << runs.size() << " before " << before);
            fill(count);
            select(runs);
            if (p == 4)
                view.MoveSelectionBefore(before);
            else
                view.MoveSelection(place);
            const std::vector<int> expected = expectedOrder(count, runs, place, before);
            ASSERT_EQ(order(), expected);
            EXPECT_EQ(selectedNumbers(), numbersOf(runs));
        }
    }
}

TEST_F(MoveRowsTest, DraggedRowsCarryTheirAddressesInOrder) {
    fill(4);
    // Two cells of row 3 come ahead of one of row 1, so the expected text shows that each row is
    // written once and in row order, not in the order of the cells.
    const QModelIndexList cells = {view.model()->index(3, 1), view.model()->index(1, 0),
                                   view.model()->index(3, 0)};
    std::unique_ptr<QMimeData> data(view.model()->mimeData(cells));
    EXPECT_EQ(data->text(), QStringLiteral("http://h/1\nhttp://h/3\n"));
    EXPECT_EQ(view.model()->supportedDragActions(), Qt::CopyAction);
    EXPECT_TRUE(view.list()->dragEnabled());
}

TEST(MovedRows, TheSavedQueueKeepsTheNewOrder) {
    QTemporaryDir dir;
    ScriptedAnswerer answerer;
    const QString folder = dir.filePath(QStringLiteral("state"));
    {
        // The inner block destroys the first view and store before the second pair is built, so
        // the order can only arrive through the folder.
        AppSettingsStore settings;
        CQueueView view(settings);
        QueueStateStore store(view, folder);
        store.restore();
        for (const char* url : {"http://h/a", "http://h/b", "http://h/c"})
            view.AddRow(QString::fromUtf8(url), {}, {});
        view.selectRows(2, 2);
        view.MoveSelection(Place::Top);
        ASSERT_TRUE(store.saveNow());
    }
    AppSettingsStore settings;
    CQueueView view(settings);
    QueueStateStore store(view, folder);
    store.restore();
    QStringList urls;
    for (int r = 0; r < view.rowCount(); ++r) urls << view.model()->row(r).url;
    EXPECT_EQ(urls, QStringList({"http://h/c", "http://h/a", "http://h/b"}));
}
