#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <thread>
#include <vector>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "queue/FileTypeClassifier.h"
#include "res/QueueStrings.h"

TEST(FileTypeClassifier, ClassifiesTheLastSegmentInGroupOrder) {
    const struct {
        const char* url;
        int typeClass;
    } cases[] = {
        {"http://h/index.html", 0},
        {"http://h/pool/tool_1.0_amd64.deb", 1},
        {"http://h/src/release.tar.gz", 2},
        {"ftp://h/pub/Photo.JPG", 3},          // upper-case extension
        {"http://h/a.png/", 0},                // ends in a separator: empty name
        {"SONG.MP3", 4},                       // no separator: the whole text, lowered
        {"http://h/clip.htm.mp4", 0},          // an earlier group wins
        {"http://h/movie.mkv?x=1", 5},
        {"http://h/notes.md", 6},
        {"http://h/debian-12.iso", 7},
        {"http://h/x.zip.pdf", 2},             // anywhere in the name, not only at its end
        {"http://h/tarball", 0},
        {"http://h/dir.zip/readme", 0},        // only the last segment counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTypeClassifier::classify(QString::fromUtf8(c.url)), c.typeClass) << c.url;
}

class QueueViewTest : public ::testing::Test {
protected:
    QueueViewTest() : view(settings) {
        view.resize(600, 300);
        view.show();
    }
    QTreeWidgetItem* row(int r) { return view.list()->topLevelItem(r); }
    int width(int c) { return view.list()->columnWidth(c); }
    int headingWidth(int c) {
        return QFontMetrics(view.list()->header()->font()).horizontalAdvance(view.list()->headerItem()->text(c)) + 12;
    }

    AppSettingsStore settings;
    CQueueView view;
};

TEST_F(QueueViewTest, AddRowLabelsANewRowAtTheEnd) {
    EXPECT_EQ(view.list()->columnCount(), 3);
    EXPECT_EQ(view.list()->headerItem()->text(0), Strings::szColumnUrl);
    EXPECT_EQ(view.AddRow("http://h/a.zip", "", ""), 0);
    EXPECT_EQ(view.AddRow("http://h/a.zip", "Failed", "mine"), 1);
    ASSERT_EQ(view.rowCount(), 2);
    EXPECT_EQ(row(0)->text(1), Strings::szPendingInfo);
    EXPECT_EQ(row(0)->text(2), QString());
    EXPECT_EQ(row(1)->text(0), QStringLiteral("http://h/a.zip"));
    EXPECT_EQ(row(1)->text(1), QStringLiteral("Failed"));
    EXPECT_EQ(row(1)->text(2), QStringLiteral("mine"));
    EXPECT_EQ(row(1)->data(0, CQueueView::TypeClassRole).toInt(), 2);
    EXPECT_EQ(row(1)->data(0, CQueueView::ScheduleTimeRole).toLongLong(), 0);
    EXPECT_FALSE(row(1)->icon(0).isNull());
}

TEST_F(QueueViewTest, EmptyListStretchesTheLastColumnEvenBelowItsHeading) {
    view.LayoutColumns();
    EXPECT_EQ(width(0), headingWidth(0));
    EXPECT_EQ(width(1), headingWidth(1));
    EXPECT_EQ(width(0) + width(1) + width(2), view.list()->width());

    view.resize(width(0) + width(1) + 5, 300);  // narrower than column 2's heading
    EXPECT_EQ(width(2), 5);
}

TEST_F(QueueViewTest, RowsWidenColumnsAndAWideListStretchesTheLast) {
    const QString longUrl = QStringLiteral("http://example.invalid/") + QString(10, u'x');
    view.AddRow(longUrl, "", "c");
    view.LayoutColumns();
    const int textWidth = QFontMetrics(view.list()->font()).horizontalAdvance(longUrl) + 12;
    EXPECT_GT(width(0), textWidth);  // row 0 also reserves its icon
    EXPECT_EQ(width(1), std::max(headingWidth(1), QFontMetrics(view.list()->font()).horizontalAdvance(Strings::szPendingInfo) + 12 + (width(0) - textWidth)));
    EXPECT_EQ(width(0) + width(1) + width(2), view.list()->width());
}

TEST_F(QueueViewTest, NarrowListKeepsComputedWidths) {
    view.AddRow("http://h/" + QString(80, u'y'), "", "a comment of some length");
    view.resize(200, 300);
    const int commentText = QFontMetrics(view.list()->font()).horizontalAdvance(QStringLiteral("a comment of some length")) + 12;
    EXPECT_GT(width(0) + width(1) + width(2), view.list()->width());
    EXPECT_GE(width(2), commentText);
    EXPECT_LT(width(2), commentText + 40);  // not stretched
}

TEST_F(QueueViewTest, AddRowFromManyThreadsLabelsEachRowWithItsOwnTexts) {
    constexpr int kThreads = 6, kRowsEach = 50;
    std::vector<std::thread> threads;
    std::atomic<int> running = kThreads;
    for (int t = 0; t < kThreads; ++t) {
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
        const QString id = row(r)->text(0).mid(9);
        EXPECT_EQ(row(r)->text(1), "info " + id);
        EXPECT_EQ(row(r)->text(2), "comment " + id);
    }
}
