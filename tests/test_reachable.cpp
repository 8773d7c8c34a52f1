/*
 * Drives the main window, its tray icon, its dialogs and its menus from inside the event loop. A
 * modal dialog or an open menu blocks the call that opens it, so the tests queue their check in a
 * timer or a scripted answer before they open anything, and that check must also close what it
 * finds. The fixture builds the frame on demand with confirmation questions off; TrayDialogs
 * builds a whole application instead, because it watches whether the event loop ends. The range
 * tracker is tested on plain numbers.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/AppSettingsStore.h"
#include "gui/app/CDownloadApp.h"
#include "gui/engine/CCommentDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/StatusPanes.h"
#include "gui/options/CScheduleDlg.h"
#include "gui/platform/Modal.h"
#include "gui/platform/WindowOrder.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "gui/queue/RowRangeTracker.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/StandInTrayIcon.h"
#include "tests/support/WaitUntil.h"

using namespace SettingsKeys;

// Ferry never strands its user: dialogs reached from the tray, the tray icon, the download
// windows and the stacking band, driven headless with the tray stand-in and Qt's own dialogs.
namespace {

class FrameTest : public ::testing::Test {
protected:
    void makeFrame(bool tray = true) {
        // Settings go in before the frame is built from them. The confirmations are off so that a
        // command opens just the dialog the test waits for.
        settings.update([&](AppSettings& s) {
            s.m_bMinimizeToTray = tray;
            s.m_bConfirmScheduleAll = 0;
            s.m_bConfirmClearAll = 0;
        });
        frame = std::make_unique<CMainFrame>(settings, nullptr);
        frame->show();
    }
    CQueueView* view() const { return frame->queueView(); }
    QAction* action(QueueActions::Command command) const {
        return view()->actions()->action(command);
    }
    void addRows(int count) {
        for (int i = 0; i < count; ++i)
            view()->AddRow(QStringLiteral("http://127.0.0.1/r%1.zip").arg(i), {}, {});
    }
    void minimiseToTray() {
        frame->showMinimized();
        ASSERT_TRUE(waitUntil([&] { return !frame->isVisible(); }));
    }
    // Runs the event loop while `during` acts on the modal dialog the command opened.
    void whileModal(QAction* command, const std::function<void(QDialog&)>& during) {
        // The trigger does not return until the dialog closes, so the second timer fires inside
        // the dialog's own event loop. The callback has to close the dialog, or the final wait
        // fails.
        QTimer::singleShot(0, command, &QAction::trigger);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
            seen = true;
            during(*qobject_cast<QDialog*>(QApplication::activeModalWidget()));
        });
        // Without seen, the condition would already hold before the dialog opened.
        ASSERT_TRUE(waitUntil([&] { return seen && !QApplication::activeModalWidget(); }));
    }

    StandInTrayIcon tray;
    AppSettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

// Rows deleted while the Comment or Schedule dialog is open are skipped; the others get the
// dialog's result.
TEST_F(FrameTest, RowsDeletedWhileADialogIsOpenAreSkipped) {
    ScriptedAnswerer answerer;
    makeFrame();
    for (QueueActions::Command command : {QueueActions::Comment, QueueActions::Schedule}) {
        SCOPED_TRACE(command);
        view()->model()->clear();
        addRows(4);
        // Rows r0 to r2 are chosen and r3 is not. Deleting r0 and r1 under the open dialog moves
        // r2 to row 0 and r3 to row 1, which is where the results are looked for.
        view()->selectRows(0, 2);
        answerer.answerDialog([&](QDialog& dialog) {
            // The command must go by the rows it noted when it opened the dialog, as nothing is
            // selected any more.
            view()->list()->clearSelection();
            view()->RemoveRows({{0, 1}});
            if (auto* comment = qobject_cast<CCommentDlg*>(&dialog))
                comment->commentField()->setText("kept");
            dialog.accept();
            return Modal::IdOk;
        });
        action(command)->trigger();
        ASSERT_EQ(view()->rowCount(), 2);
        const QueueRow& survivor = view()->model()->row(0);
        EXPECT_EQ(survivor.url, QStringLiteral("http://127.0.0.1/r2.zip"));
        if (command == QueueActions::Comment)
            EXPECT_EQ(survivor.comment, QStringLiteral("kept"));
        else
            EXPECT_NE(survivor.scheduleTime, 0);
        // The row that was not chosen keeps what it had.
        EXPECT_EQ(view()->model()->row(1).comment, QString());
        EXPECT_EQ(view()->model()->row(1).scheduleTime, 0);
    }
}

TEST(RowRangeTracker, RangesFollowTheirRowsThroughRemovalsAndInsertions) {
    using R = RowRangeTracker::Range;
    const auto same = [](const std::vector<R>& a, const std::vector<R>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](R x, R y) { return x.first == y.first && x.last == y.last; });
    };
    // Ranges are inclusive and sorted. Removing rows 5 to 7 moves 8 and 9 to 5 and 6, next to 2 to
    // 4, and the two join as 2 to 6. Inserting at 3 to 4 moves the old rows 3 and 4 to 5 and 6;
    // the new rows are not chosen, so the range splits into 2 to 2 and 5 to 6.
    const std::vector<R> chosen{{2, 4}, {8, 9}};
    const struct {
        const char* name;
        int first, last;
        bool insert;
        std::vector<R> after;
    } cases[] = {
        {"removed after them", 10, 12, false, {{2, 4}, {8, 9}}},
        {"removed before them", 0, 1, false, {{0, 2}, {6, 7}}},
        {"their middle removed", 3, 3, false, {{2, 3}, {7, 8}}},
        {"the first range removed", 2, 4, false, {{5, 6}}},
        {"the gap between them removed", 5, 7, false, {{2, 6}}},
        {"overlapping both", 4, 8, false, {{2, 4}}},
        {"everything removed", 0, 20, false, {}},
        {"inserted before them", 0, 2, true, {{5, 7}, {11, 12}}},
        {"inserted inside one", 3, 4, true, {{2, 2}, {5, 6}, {10, 11}}},
        {"appended", 10, 30, true, {{2, 4}, {8, 9}}},
    };
    for (const auto& c : cases) {
        const auto after = c.insert ? RowRangeTracker::afterInsertion(chosen, c.first, c.last)
                                    : RowRangeTracker::afterRemoval(chosen, c.first, c.last);
        EXPECT_TRUE(same(after, c.after)) << c.name;
    }
}

// The tray's queue menu is not offered while a dialog is open, so its commands cannot pull
// rows from under the dialog; the dialog comes forward instead.
TEST_F(FrameTest, TheTrayMenuWaitsWhileADialogIsOpen) {
    makeFrame();
    addRows(2);
    view()->selectRows(0, 0);
    minimiseToTray();
    whileModal(action(QueueActions::Comment), [&](QDialog& dialog) {
        tray.rightClick();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    EXPECT_EQ(view()->rowCount(), 2);
}

// With the main window hidden in the tray, Schedule and Options end with OK or Cancel and the
// program goes on running; only Quit ends it.
TEST(TrayDialogs, ClosingThemLeavesTheProgramRunning) {
    StandInTrayIcon tray;
    MemoryProfile profile;
    // Set before the application reads its profile, so the window goes to the tray during
    // start-up.
    profile.set(kPreferences, kMinimizeToTray, QStringLiteral("1"));
    profile.set(kPreferences, kStartMinimized, QStringLiteral("1"));
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.mainFrame();
    ASSERT_TRUE(waitUntil([&] { return !frame->isVisible() && tray.isVisible(); }));
    app.queueView()->AddRow(QStringLiteral("http://127.0.0.1/a.zip"), {}, {});
    app.queueView()->selectRows(0, 0);

    const auto command = [&](QueueActions::Command c) {
        return app.queueView()->actions()->action(c);
    };
    const struct {
        QueueActions::Command command;
        bool ok;
    } steps[] = {{QueueActions::Schedule, true},
                 {QueueActions::Schedule, false},
                 {QueueActions::Options, true},
                 {QueueActions::Options, false}};
    bool running = true;
    int step = 0;
    bool quitByItself = false;
    // Timers bound to scope die with it, so none of them can run later on locals that are gone.
    QObject scope;
    std::function<void()> next = [&] {
        // Clearing running marks the end as planned. If exec() returns with it still true,
        // something else ended the loop, be it a closed dialog or the 20 second limit.
        if (step == int(std::size(steps))) {
            running = false;
            QCoreApplication::quit();
            return;
        }
        const auto& s = steps[step++];
        // The trigger blocks in the dialog, so the 100 ms timer below fires inside that dialog's
        // loop and finds it as the active modal widget.
        QTimer::singleShot(0, command(s.command), &QAction::trigger);
        QTimer::singleShot(100, &scope, [&, ok = s.ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr, frame);
            ok ? dialog->accept() : dialog->reject();
            // The program must still run a while after the dialog closed.
            QTimer::singleShot(300, &scope, next);
        });
    };
    QTimer::singleShot(0, &scope, next);
    // A limit for a hung run. The four steps need about 4 times 400 ms, well below it.
    QTimer::singleShot(20000, &scope, [&] { QCoreApplication::quit(); });
    QApplication::exec();
    quitByItself = running;
    EXPECT_FALSE(quitByItself) << "the program ended after step " << step;
    EXPECT_EQ(step, int(std::size(steps)));
    EXPECT_TRUE(tray.isVisible());
}

// A window manager may report one more state change after the hide; the icon stays.
TEST_F(FrameTest, TheIconStaysWhileTheWindowIsHidden) {
    makeFrame();
    minimiseToTray();
    ASSERT_TRUE(tray.isVisible());
    // Plays the late report: the state goes back to normal while the window is hidden, and that
    // must neither show the window nor take the icon away.
    frame->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(tray.isVisible());
    tray.doubleClick();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(tray.isVisible());
}

TEST_F(FrameTest, RestoringFromTheTrayBringsBackMinimisedDownloadWindows) {
    makeFrame();
    QDialog running(view());  // a download window, owned like one
    running.show();
    running.showMinimized();
    QDialog other(view());
    other.show();
    minimiseToTray();
    tray.doubleClick();
    EXPECT_TRUE(running.isVisible());
    EXPECT_FALSE(running.isMinimized());
    EXPECT_TRUE(other.isVisible());
}

// Stay-on-top changes the band in place: the window is not made anew, and its download windows
// and dialogs are in the band with it.
TEST_F(FrameTest, StayOnTopTakesTheOwnedWindowsIntoTheBand) {
    makeFrame();
    QDialog download(view());
    download.show();
    // Changing window flags through QWidget can hide the window and make a new native one. The
    // same handle and id, and a window still visible, show that this did not happen.
    QWindow* native = frame->windowHandle();
    const WId id = frame->winId();
    for (bool on : {true, false}) {
        setTopMost(frame.get(), on);
        EXPECT_EQ(frame->windowHandle(), native);
        EXPECT_EQ(frame->winId(), id);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(native->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_EQ(download.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(download.isVisible());
    }
}

TEST_F(FrameTest, ADialogOpensInItsOwnersBand) {
    makeFrame();
    addRows(1);
    view()->selectRows(0, 0);
    // Both bands are tried, so a dialog that is on top regardless of its owner fails in the second
    // round.
    for (bool on : {true, false}) {
        setTopMost(frame.get(), on);
        for (QueueActions::Command command : {QueueActions::Schedule, QueueActions::Comment}) {
            whileModal(action(command), [&](QDialog& dialog) {
                EXPECT_EQ(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on) << command;
                EXPECT_EQ(dialog.parentWidget()->window(), frame.get()) << command;
                dialog.reject();
            });
        }
    }
}

// The letter after a single & in each action's text.
QStringList mnemonics(const QList<QAction*>& actions) {
    // A doubled & is a literal one and is skipped: in "Save && &Quit" neither of the first two
    // matches, and the result is q. Letters are lowered so that &S and &s count as the same.
    static const QRegularExpression mark(QStringLiteral("(?<!&)&([^&])"));
    QStringList letters;
    for (const QAction* action : actions)
        for (const auto& match : mark.globalMatch(action->text()))
            letters << match.captured(1).toLower();
    return letters;
}

// Alt and a letter in any menu, the context menu included, picks one command.
TEST_F(FrameTest, NoMenuOffersTwoCommandsUnderOneLetter) {
    makeFrame();
    QList<QStringList> menus;
    for (QAction* title : frame->menuBar()->actions())
        if (title->menu()) menus << mnemonics(title->menu()->actions());
    menus << mnemonics(frame->menuBar()->actions());
    // Queued first, because ShowQueueMenu does not return until the menu is closed, which this
    // does after reading it.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menus << mnemonics(menu->actions());
        menu->close();
    });
    view()->ShowQueueMenu();
    // The lower bound keeps the test from passing on menus that were not collected. In the loop
    // below, a repeated letter makes the set smaller than the list: c, d, c has 3 letters but a
    // set of 2.
    ASSERT_GE(menus.size(), 6);
    for (const QStringList& letters : menus)
        EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size())
            << qPrintable(letters.join(u' '));
}

// The queue's context menu gives its help texts to the status bar, as the main menus do.
TEST_F(FrameTest, TheContextMenuShowsItsHelpTextInTheStatusBar) {
    makeFrame();
    addRows(1);
    QLabel* time = frame->statusPanes()->pane(StatusPanes::Time);
    ASSERT_TRUE(time->isVisible());
    QString shown;
    bool panesAside = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Making the action active stands for hovering over it. The message and the pane are read
        // while the menu is open, since closing it takes the message away.
        menu->setActiveAction(action(QueueActions::Download));
        shown = frame->statusBar()->currentMessage();
        panesAside = !time->isVisible();
        menu->close();
    });
    view()->ShowQueueMenu();
    EXPECT_EQ(shown, action(QueueActions::Download)->statusTip());
    EXPECT_TRUE(panesAside);
    QCoreApplication::processEvents();
    EXPECT_TRUE(time->isVisible());
}
