/*
 * Checks how addresses are sorted into type classes and how the queue list adds, selects, deletes
 * and lays out its rows. The view tests share a fixture that shows a fresh CQueueView for each
 * test, change it through its own calls and read back model rows, column widths and selection. For
 * the layout, measuredFromScratch recomputes the widths from the cells, to be compared with those
 * the view reaches from its kept maxima. RandomQueue supplies repeatable rows, and a list of
 * ExpectedRow mirrors what the view should hold after each random step.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeView>
#include <array>
#include <random>
#include <thread>
#include <vector>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueFile.h"
#include "queue/FileTypeClassifier.h"
#include "queue/QueueFileWriter.h"
#include "res/QueueStrings.h"
#include "tests/support/ScriptedAnswerer.h"

// Where a name matches several groups the lowest number wins: x.zip.pdf holds both a class 2 and a
// class 6 ending and gives 2. Class 0 is also the answer when nothing matches, as for tarball.
TEST(FileTypeClassifier, ClassifiesTheLastSegmentInGroupOrder) {
    const struct {
        const char* url;
        int typeClass;
    } cases[] = {
        {"http://h/index.html", 0},
        {"http://h/pool/tool_1.0_amd64.deb", 1},
        {"http://h/src/release.tar.gz", 2},
        {"ftp://h/pub/Photo.JPG", 3},  // upper-case extension
        {"http://h/a.png/", 0},        // ends in a separator: empty name
        {"SONG.MP3", 4},               // no separator: the whole text, lowered
        {"http://h/clip.htm.mp4", 0},  // an earlier group wins
        {"http://h/movie.mkv?x=1", 5},
        {"http://h/notes.md", 6},
        {"http://h/debian-12.iso", 7},
        {"http://h/x.zip.pdf", 2},  // anywhere in the name, not only at its end
        {"http://h/tarball", 0},
        {"http://h/dir.zip/readme", 0},  // only the last segment counts
        {"http://h/\u00DCBER.ZIP", 2},   // not ASCII: lowered as Unicode lowers it
        {"http://h/\u00E9t\u00E9.Mp3", 4},
        {"http://h/disc.i\u017Fo", 0},          // long s is no s, whatever case folding says
        {"http://h/\u0130SO.PDF?x=\u00E9", 6},  // dotted capital I lowers to two characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTypeClassifier::classify(QString::fromUtf8(c.url)), c.typeClass) << c.url;
}

// The view is given a size and shown because the layout depends on the width of the list's
// viewport.
class QueueViewTest : public ::testing::Test {
protected:
    QueueViewTest() : view(settings) {
        view.resize(600, 300);
        view.show();
    }
    const QueueRow& row(int r) { return view.model()->row(r); }
    int width(int c) { return view.list()->columnWidth(c); }
    // Headings are measured in the header's font, which may differ from the list's font used for
    // cells; the fixed 12 is added to both.
    int headingWidth(int c) {
        return QFontMetrics(view.list()->header()->font())
                   .horizontalAdvance(view.model()->heading(c)) +
               12;
    }

    // Members are built in the order declared, and the view's constructor takes the settings, so
    // they must stay first.
    AppSettingsStore settings;
    CQueueView view;
};

TEST_F(QueueViewTest, AddRowLabelsANewRowAtTheEnd) {
    EXPECT_EQ(view.model()->columnCount(), 3);
    EXPECT_EQ(view.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              Strings::szColumnUrl);
    // AddRow returns the new row's index. The same address twice gives two rows, and an empty info
    // text is replaced by the pending text while an empty comment stays empty.
    EXPECT_EQ(view.AddRow("http://h/a.zip", "", ""), 0);
    EXPECT_EQ(view.AddRow("http://h/a.zip", "Failed", "mine"), 1);
    ASSERT_EQ(view.rowCount(), 2);
    EXPECT_EQ(row(0).info, Strings::szPendingInfo);
    EXPECT_EQ(row(0).comment, QString());
    EXPECT_EQ(row(1).url, QStringLiteral("http://h/a.zip"));
    EXPECT_EQ(row(1).info, QStringLiteral("Failed"));
    EXPECT_EQ(row(1).comment, QStringLiteral("mine"));
    const QModelIndex cell = view.model()->index(1, 0);
    EXPECT_EQ(cell.data(CQueueView::TypeClassRole).toInt(), 2);
    EXPECT_EQ(cell.data(CQueueView::ScheduleTimeRole).toLongLong(), 0);
    EXPECT_FALSE(cell.data(Qt::DecorationRole).value<QIcon>().isNull());
}

// The address column, the one people read, takes the spare width; the others keep their texts'.
TEST_F(QueueViewTest, EmptyListGivesTheSpareWidthToTheAddress) {
    view.LayoutColumns();
    EXPECT_EQ(width(1), headingWidth(1));
    EXPECT_EQ(width(2), headingWidth(2));
    EXPECT_EQ(width(0) + width(1) + width(2), view.list()->viewport()->width());

    // The resize alone must lay the columns out again. About 5 pixels are left for column 0, so
    // its heading's width acts as the lower limit and the columns no longer fit the viewport.
    view.resize(width(1) + width(2) + 5, 300);  // narrower than column 0's heading
    EXPECT_EQ(width(0), headingWidth(0));
}

TEST_F(QueueViewTest, RowsWidenColumnsAndAWideListStretchesTheAddress) {
    const QString longUrl = QStringLiteral("http://example.invalid/") + QString(10, u'x');
    view.AddRow(longUrl, "", "c");
    view.LayoutColumns();
    const QFontMetrics metrics(view.list()->font());
    const int textWidth = metrics.horizontalAdvance(longUrl) + 12;
    EXPECT_GT(width(0), textWidth);  // row 0 also reserves its icon, and the spare width
    // The first row's extra room: icon, focus margin and one pixel. It counts in the comment
    // column too, although the icon is asked for on the address cell.
    const int allowance =
        view.list()->iconSize().width() +
        view.list()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view.list()) + 1;
    EXPECT_EQ(width(2), std::max(headingWidth(2),
                                 metrics.horizontalAdvance(QStringLiteral("c")) + 12 + allowance));
    EXPECT_EQ(width(0) + width(1) + width(2), view.list()->viewport()->width());
}

TEST_F(QueueViewTest, NarrowListKeepsComputedWidths) {
    view.AddRow("http://h/" + QString(80, u'y'), "", "a comment of some length");
    // LayoutColumns is not called here, so the widths must be right after the resize alone. The
    // 89-character address leaves no spare width to hand out.
    view.resize(200, 300);
    const int commentText = QFontMetrics(view.list()->font())
                                .horizontalAdvance(QStringLiteral("a comment of some length")) +
                            12;
    EXPECT_GT(width(0) + width(1) + width(2), view.list()->viewport()->width());
    EXPECT_GE(width(2), commentText);
    // The margin of 40 leaves room for the first row's extra allowance, which the text width above
    // does not include.
    EXPECT_LT(width(2), commentText + 40);  // not stretched
}

TEST_F(QueueViewTest, AddRowFromManyThreadsLabelsEachRowWithItsOwnTexts) {
    constexpr int kThreads = 6, kRowsEach = 50;
    std::vector<std::thread> threads;
    std::atomic<int> running = kThreads;
    for (int t = 0; t < kThreads; ++t) {
        // The three texts of a row share one id, so a row mixed from two calls shows up below. The
        // returned index can only be checked for not being negative, since the threads interleave
        // freely.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRowsEach; ++i) {
                const QString id = QStringLiteral("%1-%2").arg(t).arg(i);
                const int index = view.AddRow("http://h/" + id, "info " + id, "comment " + id);
                EXPECT_GE(index, 0);
            }
            --running;
        });
    }
    while (running > 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (auto& thread : threads) thread.join();

    ASSERT_EQ(view.rowCount(), kThreads * kRowsEach);
    for (int r = 0; r < view.rowCount(); ++r) {
        const QString id = row(r).url.mid(9);
        EXPECT_EQ(row(r).info, "info " + id);
        EXPECT_EQ(row(r).comment, "comment " + id);
    }
}

namespace {

// The column widths measured from scratch over every cell, as the list was laid out before it
// kept its maxima: each column as wide as its heading or its widest text, the first row's
// texts with room for the icon, the last column stretched over what is left.
std::array<int, 3> measuredFromScratch(const CQueueView& view) {
    const QueueList* list = view.list();
    const QFontMetrics cells(list->font());
    const QFontMetrics headings(list->header()->font());
    const int allowance = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) +
                          1 + list->iconSize().width();
    std::array<int, 3> widths{};
    for (int c = 0; c < 3; ++c)
        widths[c] = headings.horizontalAdvance(view.model()->heading(c)) + 12;
    // With no rows there is no icon to make room for; the maximum keeps column 0 at its heading's
    // width when the viewport is too narrow.
    if (view.rowCount() == 0) {
        widths[0] = std::max(widths[0], list->viewport()->width() - widths[1] - widths[2]);
        return widths;
    }
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < view.rowCount(); ++r)
            widths[c] = std::max(widths[c], cells.horizontalAdvance(view.model()->text(r, c)) + 12 +
                                                (r == 0 ? allowance : 0));
    }
    // Only column 0 takes spare width: with a viewport of 600 and widths of 200, 80 and 120, it
    // grows to 400 and the others stay.
    if (list->viewport()->width() > widths[0] + widths[1] + widths[2])
        widths[0] = list->viewport()->width() - widths[1] - widths[2];
    return widths;
}

// An empty info here means the view should show the pending text; the comparison makes that swap.
// The selected flag follows the row through later steps.
struct ExpectedRow {
    QString url, info, comment;
    bool selected = false;
};

class RandomQueue {
public:
    explicit RandomQueue(unsigned seed) : m_random(seed) {}
    // Gives 0 to n - 1. An n below 1 counts as 1, which avoids a division by zero and yields 0.
    int below(int n) { return int(m_random() % unsigned(std::max(1, n))); }
    // Texts of very different widths, so that the widest row changes often.
    QString text(const char* prefix) {
        static const QString pieces[] = {"i", "W", "mm", "/", "0", "long-segment", ""};
        QString t = QString::fromLatin1(prefix);
        // Appends 0 to 11 pieces. The 7 must match the number of pieces above, or the index runs
        // past the array or leaves some unused.
        for (int n = below(12); n > 0; --n) t += pieces[below(7)];
        return t;
    }
    ExpectedRow row() {
        // Braces evaluate their items from left to right, so a seed gives the same row each time.
        // Two of three infos and half of the comments are empty on average.
        return {text("http://h/"), below(3) == 0 ? text("info ") : QString(),
                below(2) ? text("c ") : QString()};
    }

private:
    std::mt19937 m_random;
};

}  // namespace

// Random runs of adds, removals of random selections and loads of queue files: after each step
// the kept maxima give the widths that measuring every cell gives, and the rows and the
// selection are the ones expected.
TEST_F(QueueViewTest, KeptColumnMaximaMatchAFullMeasureForRandomChanges) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedAnswerer answerer;
    for (unsigned seed : {1u, 2u, 3u, 7u, 42u, 1234u, 99991u}) {
        SCOPED_TRACE(seed);
        // The view is reused for all seeds, so it must be emptied to match the new, empty expected
        // list.
        view.model()->clear();
        RandomQueue random(seed);
        std::vector<ExpectedRow> expected;
        for (int step = 0; step < 60; ++step) {
            // Values 0 to 3 pick the named steps and 4 loads a file. A 2 while no rows exist fails
            // its condition and also ends up loading a file.
            const int what = random.below(5);
            if (what == 0) {  // one row
                ExpectedRow row = random.row();
                view.AddRow(row.url, row.info, row.comment);
                expected.push_back(row);
            } else if (what == 1) {  // a batch
                std::vector<QueueRow> rows;
                // Counting down to 0 inclusive gives 1 to 20 rows, so the batch is not empty.
                for (int n = random.below(20); n >= 0; --n) {
                    ExpectedRow row = random.row();
                    rows.push_back({row.url, row.info, row.comment, 0, 0});
                    expected.push_back(row);
                }
                view.AddRows(std::move(rows));
            } else if (what == 2 && !expected.empty()) {  // select some runs and delete them
                // Earlier steps may have left rows selected, so both the list and the flags start
                // clean before the runs are chosen.
                view.list()->clearSelection();
                for (ExpectedRow& row : expected) row.selected = false;
                for (int runs = random.below(4); runs >= 0; --runs) {
                    const int first = random.below(int(expected.size()));
                    // Clamped to the last row: with 10 rows, a start at 8 and an extra 4, the run
                    // ends at 9 instead of 12. Runs may overlap, as selectRows adds to the
                    // selection.
                    const int last = std::min(int(expected.size()) - 1, first + random.below(5));
                    view.selectRows(first, last);
                    for (int r = first; r <= last; ++r) expected[size_t(r)].selected = true;
                }
                view.OnEditClear();
                std::erase_if(expected, [](const ExpectedRow& row) { return row.selected; });
            } else if (what == 3) {  // select a run and keep it
                if (!expected.empty()) {
                    const int first = random.below(int(expected.size()));
                    // Nothing is cleared first, so the row joins those already selected, and later
                    // adds and loads must leave that selection alone.
                    view.selectRows(first, first);
                    expected[size_t(first)].selected = true;
                }
            } else {  // load a queue file
                QList<QueueRecord> records;
                for (int n = random.below(15); n >= 0; --n) {
                    ExpectedRow row = random.row();
                    // A queue record carries no info text, so loaded rows come in with the pending
                    // one. Loading appends to the rows already there, which is why the expected
                    // list is not cleared.
                    row.info = Strings::szPendingInfo;
                    records.append({row.url, row.comment, 0});
                    expected.push_back(row);
                }
                const QString path = dir.filePath(QStringLiteral("q%1.fq").arg(step));
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                QueueFileWriter::write(file, records);
                file.close();
                QueueFile(view).load(path);
            }
            view.LayoutColumns();
            SCOPED_TRACE(step);
            const std::array<int, 3> widths = measuredFromScratch(view);
            // ASSERT ends the test at the first difference, as one wrong step would make the
            // following ones fail too. The traces name the seed and step to repeat.
            for (int c = 0; c < 3; ++c) ASSERT_EQ(width(c), widths[c]) << "column " << c;
            ASSERT_EQ(view.rowCount(), int(expected.size()));
            for (int r = 0; r < view.rowCount(); ++r) {
                ASSERT_EQ(row(r).url, expected[size_t(r)].url);
                ASSERT_EQ(row(r).info, expected[size_t(r)].info.isEmpty()
                                           ? Strings::szPendingInfo
                                           : expected[size_t(r)].info);
                ASSERT_EQ(row(r).comment, expected[size_t(r)].comment);
                ASSERT_EQ(view.list()->selectionModel()->isRowSelected(r),
                          expected[size_t(r)].selected)
                    << r;
            }
        }
    }
    EXPECT_TRUE(answerer.messages.empty());
}

// A batch big enough to be measured on several threads gives the widths of one thread.
TEST_F(QueueViewTest, ABigBatchMeasuredOnThreadsMatchesAFullMeasure) {
    RandomQueue random(77);
    std::vector<QueueRow> rows;
    for (size_t n = 0; n < 3 * QueueModel::kRowsPerThread; ++n) {
        const ExpectedRow row = random.row();
        rows.push_back({row.url, row.info, row.comment, 0, 0});
    }
    // The index lies just past the middle, beyond the first third of the rows, so a result that
    // kept only the first share's maximum would come out too narrow.
    rows[rows.size() / 2 + 5].url += QString(40, u'W');  // the widest, in a later share
    view.AddRows(std::move(rows));
    view.LayoutColumns();
    const std::array<int, 3> widths = measuredFromScratch(view);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(width(c), widths[c]) << "column " << c;
    const QFontMetrics metrics(view.list()->font());
    // Samples each 97th row: the kept width is the bare text's, without the 12 or the first row's
    // allowance.
    for (int r = 0; r < view.rowCount(); r += 97)
        ASSERT_EQ(view.model()->textWidth(r, 0), metrics.horizontalAdvance(row(r).url)) << r;
}

// Select all gives the selection the list's own select-all gives, whatever was selected before.
TEST_F(QueueViewTest, SelectAllSelectsEveryRowAsTheListDoes) {
    // On an empty list, selecting all must leave no selection.
    view.OnSelectAll();
    EXPECT_FALSE(view.list()->selectionModel()->hasSelection());
    for (int r = 0; r < 7; ++r) view.AddRow(QStringLiteral("http://h/%1").arg(r), "", "");
    view.selectRows(2, 3);
    view.list()->selectAll();
    const QItemSelection fromTheList = view.list()->selectionModel()->selection();
    view.list()->clearSelection();
    // A different selection from the one before the list's own select-all, so equal results cannot
    // stem from an equal start.
    view.selectRows(5, 5);
    view.OnSelectAll();
    // Selections compare range by range, so the same rows split into other ranges would fail here.
    EXPECT_EQ(view.list()->selectionModel()->selection(), fromTheList);
    ASSERT_EQ(view.selectedRanges().size(), 1u);
    EXPECT_EQ(view.selectedRanges()[0].first, 0);
    EXPECT_EQ(view.selectedRanges()[0].last, 6);
}
