/*
 * Follows the queue from a command or timer tick to the opened windows: which rows are taken, how
 * addresses are shared out, where windows are placed and when scheduled rows start. The fixture
 * puts a recording factory, scripted answers and a settable clock around a real view, so results
 * are read from the factory's records and the view's rows. Answers have to be scripted before the
 * command that asks for them. The window geometry is first tested alone with fixed numbers, then
 * used to predict where real dialogs end up.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QDateTime>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeView>

#include "app/AppSettingsStore.h"
#include "gui/options/CScheduleDlg.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/DownloadStarter.h"
#include "gui/queue/QueueActions.h"
#include "queue/WindowArrangement.h"
#include "res/QueueStrings.h"
#include "res/ResourceIds.h"
#include "res/StartStrings.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/WaitUntil.h"

namespace {

// Counts from 1, so numbered("u", 3) gives u1, u2, u3; a count of 0 gives an empty list.
QStringList numbered(const char* prefix, int count) {
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
    return list;
}

}  // namespace

class StartTest : public ::testing::Test {
protected:
    StartTest() : view(settings) {
        settings.update([](AppSettings& s) {
            // High enough that each address gets its own window in the small tests; tests that
            // want shared windows lower it.
            s.m_nMaxWindows = 999;
            s.m_nWindowLayout = 3;  // no arrangement unless a test asks for one
            s.m_bConfirmDownloadAll = 1;
            s.m_bConfirmScheduleAll = 1;
        });
        // The lambda reads the member at each call, so a test moves time by changing clock.
        view.setClock([this] { return clock; });
        view.resize(600, 300);
        view.show();
    }
    void set(const std::function<void(AppSettings&)>& change) { settings.update(change); }
    void addRows(int count) {
        for (int i = 1; i <= count; ++i)
            view.AddRow(QStringLiteral("http://h/f%1.zip").arg(i), {},
                        QStringLiteral("c%1").arg(i));
    }
    // Each call adds to the selection, so a test that selects a second time has to clear the first
    // selection itself.
    void select(std::initializer_list<int> rows) {
        for (int r : rows) view.selectRows(r, r);
    }
    QStringList urlsInList() const {
        QStringList urls;
        for (int r = 0; r < view.rowCount(); ++r) urls << view.model()->text(r, 0);
        return urls;
    }
    const QueueRow& row(int r) const { return view.model()->row(r); }
    // Writes the moment, in seconds since the epoch, straight into the row without the dialog; the
    // row's info text stays as it was.
    void scheduleRow(int r, qint64 moment) {
        view.model()->change(r, [moment](QueueRow& at) { at.scheduleTime = moment; });
    }
    // Calls the timer's handler directly, so that no test has to wait for real seconds to pass.
    void tick() { view.OnTimer(Res::ID_TIMER_SCHEDULE); }

    // Members are destroyed in reverse order: the view is declared last, so it goes while the
    // clock, factory and settings it works with still exist. The constructor also needs the
    // settings built before the view.
    ScriptedAnswerer answerer;
    AppSettingsStore settings;
    RecordingWindowFactory factory;
    qint64 clock = 1'700'000'000;
    CQueueView view;
};

TEST_F(StartTest, DownloadTakesTheSelectedRowsLastToFirst) {
    // The two extremes of sharing: a limit of 1 puts all four addresses into one window, 999 gives
    // each its own. The order must be the same in both.
    for (int maxWindows : {1, 999}) {
        SCOPED_TRACE(maxWindows);
        view.model()->clear();
        factory.windows.clear();
        set([&](AppSettings& s) { s.m_nMaxWindows = maxWindows; });
        addRows(6);
        select({0, 1, 2, 3});
        view.OnDownload();

        EXPECT_TRUE(answerer.messages.empty());
        EXPECT_EQ(urlsInList(), QStringList({"http://h/f5.zip", "http://h/f6.zip"}));
        // Rows 0 to 3 hold f1 to f4 and are taken from the bottom up; f5 and f6 were not selected
        // and stay.
        const QStringList expected = {"http://h/f4.zip", "http://h/f3.zip", "http://h/f2.zip",
                                      "http://h/f1.zip"};
        if (maxWindows == 1) {
            ASSERT_EQ(factory.windows.size(), 1u);
            EXPECT_EQ(factory.windows[0].urls, expected);
            // The comments must be turned round together with the addresses, or each would be
            // attached to the wrong download.
            EXPECT_EQ(factory.windows[0].comments, QStringList({"c4", "c3", "c2", "c1"}));
        } else {
            ASSERT_EQ(factory.windows.size(), 4u);
            for (size_t w = 0; w < 4; ++w)
                EXPECT_EQ(factory.windows[w].urls, QStringList{expected[w]});
        }
    }
}

TEST_F(StartTest, DownloadOfTheWholeQueueAsksOnlyWhenConfigured) {
    // An answer of 0 means that none is scripted, because no question is expected.
    const struct {
        int confirm;
        int rows;
        int answer;
        size_t questions;
        size_t windows;
    } cases[] = {
        {0, 3, 0, 0, 3},  // no question, everything goes
        {1, 3, Modal::IdYes, 1, 3},
        {1, 3, Modal::IdNo, 1, 0},
        {1, 3, Modal::IdCancel, 1, 0},
        {1, 0, Modal::IdYes, 1, 0},  // an empty list still asks and opens nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "confirm " << c.confirm << " rows " << c.rows << " answer " << c.answer);
        // A new answerer for each case starts the message count at zero.
        ScriptedAnswerer local;
        if (c.answer) local.answerMessages({c.answer});
        view.model()->clear();
        factory.windows.clear();
        set([&](AppSettings& s) { s.m_bConfirmDownloadAll = c.confirm; });
        addRows(c.rows);
        view.OnDownload();

        ASSERT_EQ(local.messages.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(local.messages[0].text, Strings::szConfirmDownloadAll);
            EXPECT_EQ(local.messages[0].style, Modal::MbYesNoCancel | Modal::MbIconQuestion);
        }
        EXPECT_EQ(factory.windows.size(), c.windows);
        // Rows leave the list only when windows were opened for them; after No or Cancel they are
        // all still there.
        EXPECT_EQ(view.rowCount(), c.windows ? 0 : c.rows);
    }
}

// `windows` counts of `per`, the last one `last`.
std::vector<int> shares(int per, int windows, int last) {
    // For example, shares(3, 667, 1) is 666 windows of 3 and one of 1, 1999 addresses in all.
    // There must be at least one window, since back() needs an element.
    std::vector<int> counts(size_t(windows), per);
    counts.back() = last;
    return counts;
}

TEST_F(StartTest, AddressesAreSpreadOverAtMostTheWindowLimit) {
    // Each window takes the number of addresses divided by the limit, rounded up, and the last
    // takes the rest. So 10 over 3 gives 4, 4, 2, and 9 over 4 gives 3 each, which fills only
    // three windows. 1000 over 999 already needs 2 each and so opens 500 windows, not 999.
    const struct {
        int urls;
        int maxWindows;
        std::vector<int> counts;
    } cases[] = {
        {10, 3, {4, 4, 2}},
        {9, 4, {3, 3, 3}},  // no window without an address
        {7, 3, {3, 3, 1}},
        {1000, 999, std::vector<int>(500, 2)},
        {1998, 999, std::vector<int>(999, 2)},
        {1999, 999, shares(3, 667, 1)},
        {3, 999, {1, 1, 1}},
        {4, 4, {1, 1, 1, 1}},
        {3, 0, {3}},  // a limit below 1 counts as 1
        {3, -7, {3}},
        {0, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.urls << " over " << c.maxWindows);
        factory.windows.clear();
        set([&](AppSettings& s) { s.m_nMaxWindows = c.maxWindows; });
        const QStringList urls = numbered("u", c.urls);
        view.StartDownloads(urls, numbered("c", c.urls));
        // The first slice opens at once, the others over the next turns of the event loop.
        const size_t firstSlice = factory.windows.size();
        // With more windows than one slice holds, the call must return before all are open; a
        // non-empty list must still show its first window by then.
        EXPECT_LE(firstSlice, std::min(c.counts.size(), size_t(DownloadStarter::kWindowsPerSlice)));
        EXPECT_GE(firstSlice, std::min(c.counts.size(), size_t(1)));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return factory.windows.size() == c.counts.size(); }, 20000));
        EXPECT_EQ(factory.counts(), c.counts);
        QStringList handedOver;
        for (const auto& window : factory.windows) handedOver << window.urls;
        EXPECT_EQ(handedOver, urls);  // every address once, in array order
        // Only the last window takes the focus.
        for (size_t w = 0; w < factory.windows.size(); ++w) {
            const bool last = w + 1 == factory.windows.size();
            EXPECT_EQ(factory.windows[w].focus == RecordingWindowFactory::Focus::Take, last) << w;
        }
    }
}

TEST_F(StartTest, AWindowThatCannotOpenGivesItsAddressesBack) {
    factory.refuse = true;
    set([](AppSettings& s) { s.m_nMaxWindows = 1; });
    // These addresses were never in the list, so the two rows found afterwards can only have been
    // put there by the failed start.
    view.StartDownloads({"http://h/a", "http://h/b"}, {"one", ""});
    ASSERT_EQ(view.rowCount(), 2);
    EXPECT_EQ(row(0).url, "http://h/a");
    EXPECT_EQ(row(0).info, Strings::szWindowFailedInfo);
    EXPECT_EQ(row(0).comment, "one");
    EXPECT_EQ(row(1).url, "http://h/b");
}

TEST(WindowArrangement, GridFillsColumnsTopToBottomAndWrapsToTheLeftEdge) {
    using P = QPoint;
    // Only whole windows count towards a column or a row of columns. At 200 high on 768, three fit
    // and a fourth would reach 800; at 400 wide on 1024, two columns fit and a third would reach
    // 1200, so the seventh window is back at the first corner. A column that ends exactly on the
    // right edge still fits, and the next one wraps.
    const struct {
        const char* name;
        int count;
        QSize window;
        QRect area;
        QList<QPoint> corners;
    } cases[] = {
        {"five of 200 on 768",
         5,
         {300, 200},
         {0, 0, 1024, 768},
         {P(0, 0), P(0, 200), P(0, 400), P(300, 0), P(300, 200)}},
        {"a column reaching past the right edge starts again at the left",
         10,
         {400, 200},
         {0, 0, 1024, 768},
         {P(0, 0), P(0, 200), P(0, 400), P(400, 0), P(400, 200), P(400, 400), P(0, 0), P(0, 200),
          P(0, 400), P(400, 0)}},
        {"a column ending exactly at the edge wraps",
         3,
         {512, 400},
         {0, 0, 1024, 768},
         {P(0, 0), P(512, 0), P(0, 0)}},
        {"windows as high as the screen: one per column",
         3,
         {300, 768},
         {0, 0, 1024, 768},
         {P(0, 0), P(300, 0), P(600, 0)}},
        {"the available area's origin counts",
         4,
         {300, 200},
         {50, 30, 1024, 738},
         {P(50, 30), P(50, 230), P(50, 430), P(350, 30)}},
        {"fewer windows than rows", 2, {300, 200}, {0, 0, 1024, 768}, {P(0, 0), P(0, 200)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowArrangement::grid(c.count, c.window, c.area), c.corners) << c.name;
}

TEST(WindowArrangement, TileCoversTheAreaWithEqualCells) {
    const QRect area(10, 20, 900, 600);
    // Each cell is 900 / 3 by 600 / 2, so 300 by 300. Cells run along the rows, unlike the grid,
    // which runs down the columns: index 2 ends the first row and index 4 is the middle of the
    // second.
    const auto cells = WindowArrangement::tile(5, area);  // 3 columns, 2 rows
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(cells[0], QRect(10, 20, 300, 300));
    EXPECT_EQ(cells[2], QRect(610, 20, 300, 300));
    EXPECT_EQ(cells[4], QRect(310, 320, 300, 300));
    EXPECT_EQ(WindowArrangement::tile(1, area), QList<QRect>{area});
}

// However many windows of whatever size: inside the area and, while they fit, apart.
TEST(WindowArrangement, GridWindowsStayInsideTheAreaAndApart) {
    // The top is not at 0, so a grid that forgot the area's origin would place windows outside it.
    const QRect area(0, 24, 1280, 1000);
    for (const QSize window :
         {QSize(420, 180), QSize(300, 333), QSize(640, 500), QSize(1280, 250)}) {
        for (int count = 2; count <= 12; ++count) {
            SCOPED_TRACE(testing::Message()
                         << window.width() << "x" << window.height() << " n=" << count);
            const auto corners = WindowArrangement::grid(count, window, area);
            // Columns times rows, where a window that divides the height exactly loses its last
            // row: 999 / 500 is 1. The four sizes give 3 x 5 = 15, 4 x 3 = 12, 2 x 1 = 2 and 1 x 3
            // = 3, so the first two never wrap within twelve windows and the others do. The max
            // keeps one row for a window as high as the area.
            const int fit = (area.width() / window.width()) *
                            std::max(1, (area.height() - 1) / window.height());
            for (int i = 0; i < count; ++i) {
                const QRect a(corners[i], window);
                EXPECT_TRUE(area.contains(a)) << i;
                if (i >= fit) continue;  // past what fits, columns start again over the first
                // Comparing with earlier windows only is enough to check each pair once.
                for (int j = 0; j < i; ++j)
                    EXPECT_FALSE(a.intersects(QRect(corners[j], window))) << i << " " << j;
            }
        }
    }
}

TEST(WindowArrangement, ATiledWindowIsNoHigherThanItsContents) {
    const QRect cell(100, 50, 400, 300);
    // The contents' 120 and the frame's 30 make 150, less than the cell's 300. With 900 the sum is
    // too high and the cell is the limit; 0 also gives the full cell, not a window of 30.
    EXPECT_EQ(WindowArrangement::inCell(cell, QSize(8, 30), 120), QRect(100, 50, 400, 150));
    EXPECT_EQ(WindowArrangement::inCell(cell, QSize(8, 30), 900), cell);
    EXPECT_EQ(WindowArrangement::inCell(cell, QSize(8, 30), 0), cell);
    const QRect area(0, 0, 800, 600);
    // The rectangle is moved, not resized: 700 + 200 passes the right edge at 800, so x becomes
    // 600, and y rises from -20 to 0. In the next case 550 + 100 passes 600, so y becomes 500.
    EXPECT_EQ(WindowArrangement::keptInside(QRect(700, -20, 200, 100), area),
              QRect(600, 0, 200, 100));
    EXPECT_EQ(WindowArrangement::keptInside(QRect(-50, 550, 200, 100), area),
              QRect(0, 500, 200, 100));
    // Larger than the area: the title bar stays on the screen.
    EXPECT_EQ(WindowArrangement::keptInside(QRect(30, 40, 900, 700), area).topLeft(), QPoint(0, 0));
    EXPECT_EQ(WindowArrangement::keptInside(QRect(10, 10, 50, 50), area), QRect(10, 10, 50, 50));
}

TEST_F(StartTest, WindowsAreArrangedByTheLayoutSetting) {
    const QRect area = view.screen()->availableGeometry();
    factory.windowSize = QSize(150, area.height() / 4);  // three rows per column
    // A recognisable starting place: a window still found here has not been moved.
    factory.origin = QPoint(77, 55);
    // Layout 0 is the grid, 1 the tiles, 2 opens the windows minimized and 3 leaves them where
    // they are.
    for (int layout : {0, 1, 2, 3}) {
        for (int urls : {1, 2, 5}) {  // two is the fewest that are arranged
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << urls << " urls");
            factory.windows.clear();
            set([&](AppSettings& s) { s.m_nWindowLayout = layout; });
            view.StartDownloads(numbered("u", urls), numbered("c", urls));
            ASSERT_EQ(factory.windows.size(), size_t(urls));
            // Measured before the arrangement has run, because tiling changes the width and the
            // checks below need the original frame height.
            const QSize frame = factory.windows.back().dialog->frameGeometry().size();
            const auto corners = WindowArrangement::grid(urls, frame, area);
            const auto cells = WindowArrangement::tile(urls, area);
            // The arrangement follows once the windows are shown and framed, first to last.
            QDialog& first = *factory.windows[0].dialog;
            QDialog& last = *factory.windows.back().dialog;
            const QPoint lastPlace = layout == 0 ? corners[urls - 1] : cells[urls - 1].topLeft();
            if (urls > 1 && layout < 2) {
                // Still at its starting place right after the call, which shows that the
                // arrangement is put off until later.
                EXPECT_EQ(first.pos(), factory.origin);
                // Windows are placed first to last, so once the last is in its place the others
                // can be checked.
                EXPECT_TRUE(waitUntil([&] { return last.pos() == lastPlace; }));
            } else {
                // Here no move is expected and there is nothing to wait for, so a fixed time gives
                // a wrong move the chance to happen.
                QTest::qWait(600);
            }
            for (int j = 0; j < urls; ++j) {
                QDialog& window = *factory.windows[j].dialog;
                EXPECT_EQ(window.isMinimized(), layout == 2) << j;
                if (urls == 1 || layout >= 2) {
                    EXPECT_EQ(window.pos(), factory.origin) << j;  // never arranged
                } else if (layout == 0) {
                    EXPECT_EQ(window.pos(), corners[j]) << j;
                } else {
                    // As wide as its cell, no higher than it was: a plain dialog needs no more.
                    EXPECT_EQ(window.frameGeometry(),
                              QRect(cells[j].topLeft(), QSize(cells[j].width(), frame.height())))
                        << j;
                }
            }
            if (urls == 5 && layout == 0) {
                // With three rows in a column, the fourth window is the first of the second
                // column.
                EXPECT_EQ(factory.windows[3].dialog->pos(),
                          QPoint(area.x() + frame.width(), area.y()));
            }
        }
    }
}

TEST_F(StartTest, ScheduledRowsStartOnceTheirSecondHasPassed) {
    set([](AppSettings& s) { s.m_nMaxWindows = 1; });
    // Row 2 gets no moment at all; its time of 0 means not scheduled, though 0 is far below the
    // clock.
    addRows(4);
    scheduleRow(0, clock);      // this second: waits
    scheduleRow(1, clock - 5);  // past
    scheduleRow(3, clock - 5);  // same moment as row 1
    tick();
    ASSERT_EQ(factory.windows.size(), 1u);
    // Due rows go in list order, unlike the download command, which takes the selection from the
    // bottom up.
    EXPECT_EQ(factory.windows[0].urls, QStringList({"http://h/f2.zip", "http://h/f4.zip"}));
    EXPECT_EQ(factory.windows[0].comments, QStringList({"c2", "c4"}));
    EXPECT_EQ(view.rowCount(), 4);  // started rows stay
    EXPECT_EQ(row(1).info, Strings::szStartedInfo);
    // Clearing the moment is what keeps a started row, which stays in the list, from being due
    // again at the next tick.
    EXPECT_EQ(row(1).scheduleTime, 0);
    EXPECT_EQ(row(0).info, Strings::szPendingInfo);
    EXPECT_EQ(row(2).info, Strings::szPendingInfo);

    tick();  // same second again: nothing new
    EXPECT_EQ(factory.windows.size(), 1u);
    // Row 0 was scheduled for the previous value, which now lies one second back.
    ++clock;
    tick();
    ASSERT_EQ(factory.windows.size(), 2u);
    EXPECT_EQ(factory.windows[1].urls, QStringList({"http://h/f1.zip"}));
    EXPECT_EQ(row(0).info, Strings::szStartedInfo);
    clock += 100;
    tick();
    EXPECT_EQ(factory.windows.size(), 2u);  // a started row never starts again
}

TEST(StayOnTop, TheFirstTickPlacesTheMainWindowOnTopOnce) {
    for (int stayOnTop : {0, 1}) {
        AppSettingsStore settings;
        settings.update([&](AppSettings& s) { s.m_bStayOnTop = stayOnTop; });
        QWidget top;
        CQueueView* view = new CQueueView(settings, &top);
        top.show();
        view->OnTimer(Res::ID_TIMER_SCHEDULE);
        EXPECT_EQ(bool(top.windowFlags() & Qt::WindowStaysOnTopHint), bool(stayOnTop));
        // Qt hides a window when its flags change, so the view has to show it again after setting
        // the flag.
        EXPECT_TRUE(top.isVisible());
        // Later ticks leave the window alone, whatever the setting says now.
        top.setWindowFlag(Qt::WindowStaysOnTopHint, false);
        top.show();
        // On in both rounds, so a view that applied the setting at each tick would bring the flag
        // back and fail below.
        settings.update([](AppSettings& s) { s.m_bStayOnTop = 1; });
        view->OnTimer(Res::ID_TIMER_SCHEDULE);
        EXPECT_FALSE(top.windowFlags() & Qt::WindowStaysOnTopHint);
    }
}

// Accepts the schedule dialog at a chosen date and time.
ScriptedAnswerer::DialogScript chooseMoment(QDate date, const QString& time) {
    // The date and time are captured by value because the script runs when the dialog opens, after
    // this function has returned.
    return [date, time](QDialog& dialog) {
        // A cast to a reference throws if some other dialog was opened, so the script cannot act
        // on the wrong one.
        auto& schedule = dynamic_cast<CScheduleDlg&>(dialog);
        schedule.calendar()->setSelectedDate(date);
        schedule.timeEdit()->setText(time);
        schedule.accept();
        return int(Modal::IdOk);
    };
}

TEST_F(StartTest, ScheduleStampsTheChosenRowsWithTheMoment) {
    addRows(3);
    select({0, 2});
    const QDate day(2026, 3, 14);
    answerer.answerDialog(chooseMoment(day, "01:05 PM"));
    view.OnSchedule();
    // 01:05 PM is 13:05 in local time, turned into seconds since the epoch as the rows store it.
    const qint64 moment = QDateTime(day, QTime(13, 5)).toSecsSinceEpoch();
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_EQ(row(0).scheduleTime, moment);
    EXPECT_EQ(row(2).scheduleTime, moment);
    EXPECT_EQ(row(1).scheduleTime, 0);
    EXPECT_NE(row(0).info, Strings::szPendingInfo);
    EXPECT_EQ(row(0).info, row(2).info);
    EXPECT_EQ(row(1).info, Strings::szPendingInfo);

    // A cancelled dialog changes nothing.
    view.list()->clearSelection();
    select({1});
    // The script leaves the dialog's fields alone and returns Cancel, so row 1 must keep its time
    // of 0.
    answerer.answerDialog([](QDialog&) { return int(Modal::IdCancel); });
    view.OnSchedule();
    EXPECT_EQ(row(1).scheduleTime, 0);

    // A moment in the past starts at the next tick.
    clock = moment + 1;
    tick();
    // Rows 0 and 2 are due together and the limit is 999, so each gets its own window; row 1 was
    // never scheduled.
    ASSERT_EQ(factory.windows.size(), 2u);
    EXPECT_EQ(factory.windows[0].urls, QStringList{"http://h/f1.zip"});
}

TEST_F(StartTest, ScheduleOfTheWholeQueueAsksFirst) {
    addRows(2);
    const QDate day(2026, 7, 1);
    // With no row selected the command means the whole queue. After No it must stop before the
    // dialog, so no dialog title is recorded.
    answerer.answerMessages({Modal::IdNo});
    view.OnSchedule();
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, Strings::szConfirmScheduleAll);
    EXPECT_TRUE(answerer.dialogTitles.empty());

    answerer.answerMessages({Modal::IdYes});
    answerer.answerDialog(chooseMoment(day, "12:30 AM"));
    view.OnSchedule();
    // In the 12-hour clock 12:30 AM is half past midnight, hour 0, while the 12:30 PM used further
    // down is hour 12.
    const qint64 moment = QDateTime(day, QTime(0, 30)).toSecsSinceEpoch();
    EXPECT_EQ(row(0).scheduleTime, moment);
    EXPECT_EQ(row(1).scheduleTime, moment);

    set([](AppSettings& s) { s.m_bConfirmScheduleAll = 0; });
    answerer.answerDialog(chooseMoment(day, "12:30 PM"));
    view.OnSchedule();
    // Still the No and the Yes from before: with the setting off, the third command went straight
    // to the dialog.
    EXPECT_EQ(answerer.messages.size(), 3u - 1u);
    // Scheduling a row again replaces the moment it already had.
    EXPECT_EQ(row(1).scheduleTime, QDateTime(day, QTime(12, 30)).toSecsSinceEpoch());
}

TEST_F(StartTest, TheCommandsAreConnectedToTheirActions) {
    addRows(2);
    select({1});
    // Triggering the action instead of calling OnDownload tests the connection itself; the
    // selected row, f2, is the one that leaves.
    view.actions()->action(QueueActions::Download)->trigger();
    EXPECT_EQ(factory.windows.size(), 1u);
    EXPECT_EQ(urlsInList(), QStringList{"http://h/f1.zip"});
    // Asks about the whole queue, then opens the dialog on the view's clock.
    QString shownTime;
    QDate shownDate;
    answerer.answerDialog([&](QDialog& dialog) {
        auto& schedule = dynamic_cast<CScheduleDlg&>(dialog);
        // The fields are copied out while the dialog is open, as the checks run only after it has
        // closed.
        shownTime = schedule.timeEdit()->displayText();
        shownDate = schedule.calendar()->selectedDate();
        return int(Modal::IdCancel);
    });
    view.actions()->action(QueueActions::Schedule)->trigger();
    EXPECT_EQ(answerer.messages.size(), 1u);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(clock);
    // The clock stands at a fixed moment in the past, so a dialog preset from the system time
    // would show another date.
    EXPECT_EQ(shownTime, local.toString(QStringLiteral("hh:mm AP")));
    EXPECT_EQ(shownDate, local.date());
}
