#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <set>
#include <thread>

#include "app/AppSettingsStore.h"
#include "gui/app/CDownloadApp.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/RepaintThrottle.h"
#include "gui/frame/StatusPanes.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "platform/AutoResetEvent.h"
#include "platform/IniProfile.h"
#include "res/FrameStrings.h"
#include "tests/support/StandInTrayIcon.h"

using namespace std::chrono_literals;

namespace {

// Fixed day and seconds, so that only hour and minute vary between cases; the 30 seconds must not
// show up in a clock text such as "9:07".
QDateTime at(int hour, int minute) {
    return QDateTime(QDate(2026, 3, 14), QTime(hour, minute, 30));
}

AppSettings withTray(bool on) {
    AppSettings settings;
    settings.m_bMinimizeToTray = on;
    return settings;
}

}  // namespace

TEST(AutoResetEvent, EachSetReleasesOneWait) {
    AutoResetEvent event;
    EXPECT_FALSE(event.tryWait());
    event.set();
    event.set();  // setting twice is still one release
    EXPECT_TRUE(event.tryWait());
    EXPECT_FALSE(event.tryWait());

    // The set may come before or during the wait, and both orders must release it. The ten seconds
    // are only an upper bound for a slow machine. Since this wait uses up the release, the
    // one-millisecond wait after the join has to time out.
    std::thread setter([&] { event.set(); });
    EXPECT_TRUE(event.waitFor(10s));
    setter.join();
    EXPECT_FALSE(event.waitFor(1ms));
}

TEST(StatusPanes, TextsOfCountsAndClock) {
    EXPECT_EQ(StatusPanes::rowCountText(0), Strings::szRowCountFormat.arg(0));
    EXPECT_EQ(StatusPanes::rowCountText(12345), Strings::szRowCountFormat.arg(12345));
    EXPECT_EQ(StatusPanes::selectedCountText(0), Strings::szSelectedCountFormat.arg(0));

    // Covers the edges of the twelve-hour clock: hour 0 and hour 12 both read 12, with different
    // suffixes, and 13 reads 1. Minutes keep their leading zero while hours have none, as in
    // "9:07".
    const struct {
        int hour, minute;
        const char* clock;
        const QString& suffix;
    } times[] = {
        {0, 0, "12:00", Strings::szAmSuffix},  {0, 5, "12:05", Strings::szAmSuffix},
        {9, 7, "9:07", Strings::szAmSuffix},   {11, 59, "11:59", Strings::szAmSuffix},
        {12, 0, "12:00", Strings::szPmSuffix}, {12, 59, "12:59", Strings::szPmSuffix},
        {13, 0, "1:00", Strings::szPmSuffix},  {23, 59, "11:59", Strings::szPmSuffix},
    };
    for (const auto& t : times)
        EXPECT_EQ(StatusPanes::timeText(at(t.hour, t.minute)),
                  QLatin1StringView(t.clock) + t.suffix)
            << t.hour << ':' << t.minute;
    EXPECT_FALSE(StatusPanes::dateText(at(10, 0)).isEmpty());
}

// Owns what a window test needs. The order of the members matters: the tray stands before any
// window is built, and the window is declared last, so it is destroyed first, while the settings
// and the time its clock reads are still there.
class MainFrameTest : public ::testing::Test {
protected:
    explicit MainFrameTest(bool trayAvailable = true) : tray(trayAvailable) {}

    // Called a second time, this builds the new window before the assignment destroys the old one,
    // so for a moment both exist. The clock is replaced before show, and it reads the member on
    // each call, so a test moves time by assigning to it.
    void makeFrame(const AppSettings& values = {}) {
        settings.replace(values);
        frame = std::make_unique<CMainFrame>(settings, nullptr);
        frame->statusPanes()->setClock([this] { return now; });
        frame->show();
    }
    QString paneText(StatusPanes::Pane pane) { return frame->statusPanes()->pane(pane)->text(); }
    void addRows(int count) {
        for (int i = 0; i < count; ++i)
            frame->queueView()->AddRow(QStringLiteral("http://127.0.0.1/f%1.zip").arg(i), {}, {});
        QCoreApplication::processEvents();
    }
    void minimise() {
        frame->showMinimized();
        QCoreApplication::processEvents();
    }
    // Hands out the queue view's own action object. Menus, tool bar and tray menu are compared
    // with this pointer, so a copy with the same text would not pass.
    QAction* action(QueueActions::Command command) {
        return frame->queueView()->actions()->action(command);
    }

    StandInTrayIcon tray;
    AppSettingsStore settings;
    QDateTime now = at(11, 59);
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameTest, PanesFollowRowsSelectionAndClock) {
    makeFrame();
    EXPECT_EQ(paneText(StatusPanes::Count), StatusPanes::rowCountText(0));
    EXPECT_EQ(paneText(StatusPanes::Selected), StatusPanes::selectedCountText(0));
    EXPECT_EQ(paneText(StatusPanes::Time), QStringLiteral("11:59") + Strings::szAmSuffix);
    EXPECT_EQ(paneText(StatusPanes::Date), StatusPanes::dateText(now));

    QLabel* count = frame->statusPanes()->pane(StatusPanes::Count);
    // The width for "0 rows" is kept so that the growth to 10000 rows can be measured on the same
    // label.
    const int narrow = count->width();
    addRows(3);
    EXPECT_EQ(paneText(StatusPanes::Count), StatusPanes::rowCountText(3));
    addRows(9997);
    EXPECT_EQ(paneText(StatusPanes::Count), StatusPanes::rowCountText(10000));
    EXPECT_GT(count->width(), narrow);  // each pane is as wide as its text
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));

    CQueueView* view = frame->queueView();
    // Each call adds to the selection, so rows 1 and 4 together give a count of 2.
    view->selectRows(1, 1);
    view->selectRows(4, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(paneText(StatusPanes::Selected), StatusPanes::selectedCountText(2));
    view->list()->clearSelection();
    QCoreApplication::processEvents();
    EXPECT_EQ(paneText(StatusPanes::Selected), StatusPanes::selectedCountText(0));

    now = at(12, 0);
    frame->statusPanes()->refresh();  // what the ten-second timer does
    EXPECT_EQ(paneText(StatusPanes::Time), QStringLiteral("12:00") + Strings::szPmSuffix);
}

TEST_F(MainFrameTest, MenusAndToolBarOfferTheCommands) {
    makeFrame();
    // Collects the menu entries by pointer, then walks the command values from 0 up to
    // CommandCount. A command added to the enumeration without a place in a top-level menu
    // therefore fails here with its number.
    std::set<QAction*> inMenus;
    for (QAction* top : frame->menuBar()->actions())
        for (QAction* item : top->menu()->actions())
            if (!item->isSeparator()) inMenus.insert(item);
    for (int c = 0; c < QueueActions::CommandCount; ++c)
        EXPECT_TRUE(inMenus.count(action(QueueActions::Command(c)))) << "command " << c;

    const QList<QAction*> tools = frame->toolBar()->actions();
    for (QueueActions::Command main :
         {QueueActions::Download, QueueActions::Schedule, QueueActions::Paste, QueueActions::AddUrl,
          QueueActions::Options, QueueActions::About})
        EXPECT_TRUE(tools.contains(action(main))) << "command " << main;
    // A separator has neither icon nor text to check. The ampersand marks the shortcut letter in a
    // menu text and must not reach the tool tip.
    for (QAction* tool : tools) {
        if (tool->isSeparator()) continue;
        EXPECT_FALSE(tool->icon().pixmap(24, 24).isNull()) << tool->text().toStdString();
        EXPECT_FALSE(tool->toolTip().contains(u'&')) << tool->toolTip().toStdString();
    }
    EXPECT_EQ(action(QueueActions::Download)->toolTip(),
              Strings::szToolTipWithShortcut.arg(
                  QStringLiteral("Download"),
                  action(QueueActions::Download)->shortcut().toString(QKeySequence::NativeText)));

    // Enabling rules come with the shared actions.
    EXPECT_FALSE(action(QueueActions::Download)->isEnabled());
    addRows(1);
    EXPECT_TRUE(action(QueueActions::Download)->isEnabled());
}

TEST_F(MainFrameTest, AnOpenMenuGivesTheHelpTextTheWholeBar) {
    makeFrame();
    addRows(1);
    frame->queueView()->selectRows(0, 0);
    QLabel* time = frame->statusPanes()->pane(StatusPanes::Time);
    ASSERT_TRUE(time->isVisible());

    // The second title of the menu bar is taken by position, so a change in the order of the menus
    // has to be followed here.
    QAction* editTitle = frame->menuBar()->actions().at(1);
    frame->menuBar()->setActiveAction(editTitle);
    QCoreApplication::processEvents();
    EXPECT_FALSE(time->isVisible());
    // Making an entry active stands for the mouse resting on it, which sends its help text to the
    // status bar without running the command.
    editTitle->menu()->setActiveAction(action(QueueActions::Copy));
    EXPECT_EQ(frame->statusBar()->currentMessage(), action(QueueActions::Copy)->statusTip());

    editTitle->menu()->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(time->isVisible());
}

TEST_F(MainFrameTest, MinimisingWithTheTraySettingGoesToTheTray) {
    makeFrame(withTray(true));
    minimise();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(tray.isVisible());

    tray.doubleClick();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_FALSE(tray.isVisible());

    // A maximised window comes back maximised, and the icon goes away.
    frame->showMaximized();
    // Minimising adds to the maximised state instead of replacing it, and the way back from the
    // tray has to drop only the minimised part.
    minimise();
    EXPECT_TRUE(tray.isVisible());
    tray.doubleClick();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_FALSE(tray.isVisible());

    // The setting is read at each minimise.
    settings.update([](AppSettings& s) { s.m_bMinimizeToTray = 0; });
    // The window must leave its maximised state first, so that the last part starts from an
    // ordinary window with the changed setting.
    frame->showNormal();
    minimise();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_FALSE(tray.isVisible());
}

TEST_F(MainFrameTest, RightClickOnTheTrayOpensTheQueueMenu) {
    makeFrame(withTray(true));
    minimise();
    QList<QAction*> offered;
    // The tray menu runs its own event loop inside rightClick, so the timer is set beforehand and
    // fires while the menu is open. Closing the menu there lets rightClick return. If no menu
    // opened, the assertion leaves only this lambda, and the empty list then fails the checks
    // below.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        offered = menu->actions();
        menu->close();
    });
    tray.rightClick();
    EXPECT_TRUE(offered.contains(action(QueueActions::Download)));
    EXPECT_TRUE(offered.contains(action(QueueActions::AddUrl)));
    EXPECT_FALSE(action(QueueActions::Download)->isEnabled());  // empty queue
}

// Quit from the tray's menu closes a hidden window, which Qt does not count as the last window.
TEST_F(MainFrameTest, QuitEndsTheProgramAlsoFromTheTray) {
    for (bool inTray : {false, true}) {
        makeFrame(withTray(true));
        if (inTray) minimise();
        bool timedOut = false;
        // Queued because the command has to run inside exec; triggered earlier, its request to
        // quit would find no running loop to end.
        QTimer::singleShot(0, [&] { action(QueueActions::Close)->trigger(); });
        QTimer::singleShot(5000, [&] {
            timedOut = true;
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        EXPECT_FALSE(timedOut) << (inTray ? "from the tray" : "from the window");
        EXPECT_FALSE(tray.isVisible());
    }
}

class MainFrameWithoutTrayTest : public MainFrameTest {
protected:
    // Passes false on, so the tray is already missing when the window is built, not taken away
    // later.
    MainFrameWithoutTrayTest() : MainFrameTest(false) {}
};

// A panel that crashes takes the tray with it: the window hidden there comes back; a tray that
// comes later takes the window that is minimised.
TEST_F(MainFrameTest, TheWindowComesBackWhenTheTrayGoesAndGoesInWhenOneComes) {
    makeFrame(withTray(true));
    minimise();
    ASSERT_FALSE(frame->isVisible());
    tray.setAvailable(false);
    // The window learns of the lost tray some time after the change, so the test polls for up to
    // ten seconds and goes on as soon as the window shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isVisible(); }, 10000));
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_FALSE(tray.isVisible());

    minimise();
    // A minimised window still counts as visible in Qt; only a hidden one does not. This is how
    // the tests tell an ordinary minimise from a move into the tray.
    EXPECT_TRUE(frame->isVisible()) << "no tray to go into";
    tray.setAvailable(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->isVisible(); }, 10000));
    EXPECT_TRUE(tray.isVisible());
}

TEST_F(MainFrameWithoutTrayTest, MinimisingStaysAnOrdinaryMinimise) {
    makeFrame(withTray(true));
    minimise();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_FALSE(tray.isVisible());
}

TEST(MainFrameStartup, StartMinimizedWithTrayShowsOnlyTheIcon) {
    StandInTrayIcon tray;
    QTemporaryDir dir;
    // The profile lives in a temporary directory, so the start reads just the two values written
    // here and leaves the user's own settings alone. Both are written before the application is
    // built from the profile.
    IniProfile profile(dir.filePath(QStringLiteral("ferry.conf")));
    profile.WriteProfileInt(SettingsKeys::kPreferences, SettingsKeys::kStartMinimized, 1);
    profile.WriteProfileInt(SettingsKeys::kPreferences, SettingsKeys::kMinimizeToTray, 1);
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(app.mainFrame()->isVisible());
    EXPECT_TRUE(tray.isVisible());
    tray.doubleClick();
    EXPECT_TRUE(app.mainFrame()->isVisible());
}

TEST(RepaintThrottle, HoldsTheRepaintsOfAPeriodAndShowsThemAtItsEnd) {
    constexpr int kPeriodMs = 300;
    QWidget list;
    list.show();
    auto* throttle = new RepaintThrottle(&list, kPeriodMs);
    throttle->changed();  // the first change after a quiet time shows at once
    EXPECT_TRUE(list.updatesEnabled());
    QElapsedTimer since;
    since.start();
    throttle->changed();
    throttle->changed();
    EXPECT_FALSE(list.updatesEnabled());
    EXPECT_TRUE(throttle->holding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.updatesEnabled(); }, 5000));
    // The period began with the first change, a little before this stopwatch started, so slightly
    // less than 300 ms can be measured. Half of it, 150 ms, still proves that the repaints were
    // held back.
    EXPECT_GE(since.elapsed(), kPeriodMs / 2);
    EXPECT_FALSE(throttle->holding());
    // Waits 350 ms, longer than one period, so that the next change counts as the first after a
    // quiet time.
    QTest::qWait(kPeriodMs + 50);
    throttle->changed();  // quiet again: shown at once
    EXPECT_TRUE(list.updatesEnabled());
}
