/*
 * Runs the download window against local HTTP and FTP servers and checks what it leaves behind:
 * files in a temporary folder, rows in the queue view, sounds and messages. A test gives the
 * window its addresses, calls CreateModeless() to start the run, and then turns the event loop
 * with qWaitFor until the window has deleted itself and the QPointer to it is null. An address
 * that was not fetched returns to the view as a row with its reason. The last two tests cover the
 * shutdown of the whole app and the real message box.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <optional>

#include "app/AppSettingsStore.h"
#include "gui/app/CDownloadApp.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/engine/DownloadAnimation.h"
#include "gui/frame/CMainFrame.h"
#include "gui/platform/QtAnswerer.h"
#include "gui/queue/CQueueView.h"
#include "platform/IniProfile.h"
#include "platform/WorkerThreads.h"
#include "res/EngineStrings.h"
#include "res/QueueStrings.h"
#include "res/ResourceIds.h"
#include "res/StartStrings.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/FtpServer.h"
#include "tests/support/NginxServer.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/TestHttpServer.h"

using namespace std::chrono_literals;

namespace {

// An upper limit, not a delay: qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 20000;

// Searches the whole widget tree below the parent by object name. The result is null when the name
// is missing or belongs to a widget of another type.
template <typename T>
T* child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

class DownloadDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sends downloads to the temporary folder before a test builds its window.
        store.update([this](AppSettings& s) { useEngineTestSettings(s, downloads.path()); });
    }

    // A window for the URLs, without the pause after each URL.
    CDownloadDlg* window(const QStringList& urls) {
        // The window deletes itself when its run is over, so callers hold it in a QPointer and
        // never delete it. The text "note" is what the log and the returned rows are compared with
        // later.
        auto* dlg = new CDownloadDlg(&view);
        for (const QString& url : urls) dlg->AddItem(url, QStringLiteral("note"));
        return dlg;
    }

    // The order matters: the view takes a reference to the store, so the store is built before it
    // and destroyed after it, and the folder outlives both.
    QTemporaryDir downloads;
    AppSettingsStore store;
    CQueueView view{store};
    ScriptedAnswerer answerer;
    RecordingSoundPlayer sounds;
};

TEST_F(DownloadDlgTest, EmptyRunClosesAtOnceWithTheSound) {
    QPointer<CDownloadDlg> dlg = window({});
    ASSERT_TRUE(dlg->CreateModeless());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), Strings::szDownloadCaption);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, kWaitMs));
    EXPECT_EQ(sounds.played, QStringList{Strings::szDoneSound});
    EXPECT_EQ(view.rowCount(), 0);
    // The count must fall back to 0, since it covers all windows of the process and a leftover
    // would show up in later tests.
    EXPECT_EQ(CDownloadDlg::liveCount(), 0);
}

// The Downloads page's sound file is what plays at the end; the default names the built-in sound.
TEST_F(DownloadDlgTest, TheChosenSoundFilePlaysAtTheEnd) {
    const struct {
        QString soundFile;
        QString played;
    } cases[] = {{"/home/me/sounds/bell.wav", "/home/me/sounds/bell.wav"},
                 {"done.wav", Strings::szDoneSound},
                 {"", Strings::szDoneSound}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundFile.toStdString());
        // The player outlives the loop's rounds, so the sound of the round before must be
        // forgotten.
        sounds.played.clear();
        store.update([&](AppSettings& s) { s.m_strSoundFile = c.soundFile; });
        QPointer<CDownloadDlg> dlg = window({});
        ASSERT_TRUE(dlg->CreateModeless());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, kWaitMs));
        EXPECT_EQ(sounds.played, QStringList{c.played});
    }
}

TEST_F(DownloadDlgTest, ProgressAppearsOnceALengthIsKnownAndStaysForFtp) {
    NginxServer nginx;
    FtpServer ftp;
    nginx.addFile("a.bin", QByteArray(50000, 'a'));
    ftp.addFile("b.bin", QByteArray(40000, 'b'));
    const QString logFile = downloads.filePath("log.txt");
    store.update([&](AppSettings& s) {
        s.m_bUseLogin = 1;
        s.m_strUserName = ftp.user();
        s.m_strPassword = ftp.password();
        s.m_bLogToFile = 1;
        s.m_strLogFile = logFile;
    });
    // The FTP file comes last on purpose: the caption, the status and the bar read after the run
    // belong to the last address, so 40000 and not 50000 is expected.
    QPointer<CDownloadDlg> dlg = window({nginx.url("/a.bin"), ftp.url("/b.bin")});
    auto* progress = child<QProgressBar>(dlg, "progress");
    auto* timeLeft = child<QLabel>(dlg, "timeLeft");
    auto* elapsed = child<QLabel>(dlg, "elapsed");
    ASSERT_TRUE(progress && timeLeft && elapsed);
    dlg->CreateModeless();
    // The event loop has not turned since the start, so the window cannot have shown a length yet.
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(timeLeft->isVisible());
    EXPECT_EQ(elapsed->text(), Strings::szElapsedInitial);

    // The worker ends before the window closes. The widgets must be read between these two
    // moments, because they are gone once the QPointer is null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->workerEnded(); }, kWaitMs));
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(timeLeft->isVisible());
    EXPECT_EQ(child<QLabel>(dlg, "status")->text(), Strings::szDoneFormat.arg(40000));
    EXPECT_EQ(dlg->windowTitle(), Strings::szCaptionPrefix + "b.bin");
    EXPECT_FALSE(child<DownloadAnimation>(dlg, "animate")->isPlaying());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, kWaitMs));
    EXPECT_EQ(QFile(downloads.filePath("b.bin")).size(), 40000);
    EXPECT_EQ(view.rowCount(), 0);
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // One line for each address with its comment, in the order of the list.
    EXPECT_EQ(lines, (QStringList{nginx.url("/a.bin") + Strings::szLogSeparator + "note",
                                  ftp.url("/b.bin") + Strings::szLogSeparator + "note"}));
}

TEST_F(DownloadDlgTest, ElapsedTimeCountsFromTheWindowsStart) {
    qint64 now = 1000000;
    QPointer<CDownloadDlg> dlg = window({});
    // Set before CreateModeless(), so that the start time is also taken from this clock.
    dlg->setClock([&] { return now; });
    dlg->CreateModeless();
    // 10862 seconds are 3 hours, 1 minute and 2 seconds, shown as 0d 03:01:02.
    now += 3 * 3600 + 62;
    // Calls the timer's handler directly, so the test does not depend on a real tick.
    dlg->OnTimer(Res::ID_TIMER_ELAPSED);
    EXPECT_EQ(child<QLabel>(dlg, "elapsed")->text(), QStringLiteral("0d 03:01:02"));
    // The clock refers to a local variable, so the window has to be gone before the test returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, kWaitMs));
}

TEST_F(DownloadDlgTest, CancelHidesTheWindowAfterTheGraceTimeAndGivesTheUrlBack) {
    TestHttpServer server;
    server.set("/stall.bin",
               reply(QByteArray(100000, 'z'), [&](HttpBehaviour& b) { b.stallAt = 3000; }));
    server.set("/next.bin", reply("next"));
    QPointer<CDownloadDlg> dlg = window({server.url("/stall.bin"), server.url("/next.bin")});
    dlg->CreateModeless();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(downloads.filePath("stall.bin")); }, kWaitMs));
    // The file exists before its bytes are all there; the pause lets the 3000 arrive, which the
    // checks below count on.
    QTest::qWait(200);

    QTest::mouseClick(child<QPushButton>(dlg, "cancel"), Qt::LeftButton);
    EXPECT_TRUE(dlg->run().isCancelled());
    EXPECT_TRUE(dlg->isVisible());  // the grace time has only begun
    // The window can hide and be deleted between two looks, so a null pointer counts as hidden
    // too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull() || !dlg->isVisible(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, kWaitMs));

    const QueueModel& rows = *view.model();
    // The interrupted address and the one that was never begun both come back, in their old order.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.row(0).url, server.url("/stall.bin"));
    // The cancelled URL says what its partial file holds; starting it again continues that file.
    EXPECT_EQ(rows.row(0).info, Strings::szCancelledPartFormat.arg(3000));
    EXPECT_EQ(rows.row(0).comment, QStringLiteral("note"));
    EXPECT_EQ(rows.row(1).url, server.url("/next.bin"));
    EXPECT_EQ(QFile(downloads.filePath("stall.bin")).size(), 3000);
    EXPECT_TRUE(sounds.played.isEmpty());
}

// A window whose worker thread the system refuses gives its addresses back with the reason,
// and the next windows of the same start still open and fetch theirs.
TEST_F(DownloadDlgTest, ARefusedWorkerThreadGivesTheAddressesBackAndTheStartGoesOn) {
    TestHttpServer server;
    for (const char* path : {"/one.bin", "/two.bin", "/three.bin"}) server.set(path, reply("data"));
    // Three windows for three addresses give each address a worker of its own, so the second
    // thread belongs to two.bin.
    store.update([](AppSettings& s) { s.m_nMaxWindows = 3; });
    int started = 0;
    // Replaces the way threads are started for the whole process. The count goes up before the
    // throw, so the refused attempt is counted and the total still reaches 3.
    WorkerThreads::setStarter([&started](std::function<void()> body) {
        if (++started == 2)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
    });
    view.StartDownloads({server.url("/one.bin"), server.url("/two.bin"), server.url("/three.bin")},
                        {"a", "b", "c"});
    // The windows open over a few turns of the event loop when they take long to build.
    EXPECT_TRUE(QTest::qWaitFor([&started] { return started == 3; }, kWaitMs)) << started;
    // Put back before the test ends, because the starter refers to the local counter.
    WorkerThreads::setStarter({});
    ASSERT_EQ(view.rowCount(), 1);
    EXPECT_EQ(view.model()->row(0).url, server.url("/two.bin"));
    EXPECT_EQ(view.model()->row(0).comment, QStringLiteral("b"));
    const QString info = view.model()->row(0).info;
    // Compares the fixed words of the format, up to its first placeholder; the system's own reason
    // is looked for separately below.
    EXPECT_TRUE(info.startsWith(Strings::szWorkerRefusedFormat.text().section(u'%', 0, 0)))
        << qPrintable(info);
    EXPECT_TRUE(info.contains(QString::fromLocal8Bit(
        std::make_error_code(std::errc::resource_unavailable_try_again).message().c_str())))
        << qPrintable(info);
    ASSERT_TRUE(QTest::qWaitFor([] { return CDownloadDlg::liveCount() == 0; }, kWaitMs));
    EXPECT_EQ(QFile(downloads.filePath("one.bin")).size(), 4);
    EXPECT_EQ(QFile(downloads.filePath("three.bin")).size(), 4);
    EXPECT_FALSE(QFile::exists(downloads.filePath("two.bin")));
}

TEST_F(DownloadDlgTest, AnErrorPageIsShownThroughTheModalSeam) {
    NginxServer nginx;
    QPointer<CDownloadDlg> dlg = window({nginx.url("/nothing-here.bin")});
    dlg->CreateModeless();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, kWaitMs));
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].caption, Strings::szErrorPageCaption);
    EXPECT_EQ(answerer.messages[0].style, Modal::MbOk | Modal::MbIconHand | Modal::MbOwnerModal);
    ASSERT_EQ(view.rowCount(), 1);
    // The row keeps the reason after the window is gone: the server has no such file and answers
    // 404.
    EXPECT_EQ(view.model()->text(0, CQueueView::ColumnInfo),
              Strings::szErrorPageStatusFormat.arg(404));
}

// The window counts the wait before the next attempt down, and Cancel ends the wait at once.
TEST_F(DownloadDlgTest, TheWindowCountsTheWaitDownAndCancelEndsIt) {
    TestHttpServer server;
    server.set("/busy", reply("<h1>503 Service Unavailable</h1>", [](HttpBehaviour& b) {
                   b.status = 503;
                   b.headers.append({QByteArray("Retry-After"), QByteArray("60")});
               }));
    store.update([](AppSettings& s) { s.m_nRetries = 3; });
    QPointer<CDownloadDlg> dlg = window({server.url("/busy")});
    ASSERT_TRUE(dlg->CreateModeless());
    auto* status = child<QLabel>(dlg, "status");
    // The server asks for 60 seconds, and 59 shows that the countdown has moved. Three retries
    // after the first attempt make four, so the window waits for attempt 2 of 4.
    const QString waiting = Strings::szRetryingFormat.arg(59).arg(2).arg(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text() == waiting; }, 5000))
        << status->text().toStdString();
    QElapsedTimer timer;
    timer.start();
    child<QPushButton>(dlg, "cancel")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, kWaitMs));
    // About 59 seconds of the wait were left, so an end within one second comes from Cancel.
    EXPECT_LT(timer.elapsed(), 1000);
    // A single request proves that cancelling did not set off the second attempt.
    EXPECT_EQ(server.requests().size(), 1);
    ASSERT_EQ(view.rowCount(), 1);
    EXPECT_EQ(view.model()->text(0, CQueueView::ColumnUrl), server.url("/busy"));
}

// Windows whose workers wait on the network, or for the user-interface thread, all end when
// the program shuts down.
TEST(DownloadDlgShutdown, ClosingTheMainWindowEndsEveryRunUnderWay) {
    QTemporaryDir dir;
    TestHttpServer server;
    server.set("/stall.bin",
               reply(QByteArray(100000, 's'), [&](HttpBehaviour& b) { b.stallAt = 1000; }));
    ScriptedAnswerer answerer;
    {
        // The inner block destroys the app before the last check, while the server and the
        // answerer outlive it.
        IniProfile profile(dir.filePath("ferry.conf"));
        profile.WriteProfileString("Downloads", "DownloadDir", dir.path() + u'/');
        // Without retries and with a long receive timeout the stalled downloads do not end by
        // themselves, so the shutdown has to end them.
        profile.WriteProfileInt("Connection", "Retries", 0);
        profile.WriteProfileInt("Connection", "ReceiveTimeout", 60);
        CDownloadApp app(profile);
        ASSERT_TRUE(app.InitInstance({}));
        for (int i = 0; i < 3; ++i) {
            auto* dlg = new CDownloadDlg(app.queueView());
            dlg->AddItem(server.url("/stall.bin"), QString());
            dlg->CreateModeless();
        }
        // Waits until the server has all three requests, so that these workers really are waiting
        // on the network when the window closes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 3; }, kWaitMs));
        // This one's worker asks for a message box while the user-interface thread no longer
        // serves events.
        auto* asking = new CDownloadDlg(app.queueView());
        asking->AddItem(QStringLiteral("file:///etc/hostname"), QString());
        asking->CreateModeless();
        // Three stalled windows and the asking one.
        EXPECT_EQ(CDownloadDlg::liveCount(), 4);
        app.mainFrame()->close();
    }
    EXPECT_EQ(CDownloadDlg::liveCount(), 0);
}

// The real message box shows every text as plain text: a server's markup stays characters.
TEST(QtAnswererTest, MessageBoxesShowTheirTextAsPlainText) {
    QtAnswerer answerer;
    // Stays empty if no box is ever seen, and the comparison at the end then fails.
    std::optional<Qt::TextFormat> format;
    QTimer poll;
    // messageBox() does not return until the box is closed, so the timer is set up first and fires
    // inside the box's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet; the next tick, 20 ms later, looks again.
        if (!box) return;
        format = box->textFormat();
        // Closes the box; without it messageBox() would wait for a user.
        box->accept();
    });
    poll.start(20);
    answerer.messageBox(nullptr, QStringLiteral("<h1>Big</h1><a href='x'>link</a>"), QString(),
                        Modal::MbOk);
    EXPECT_EQ(format, Qt::PlainText);
}
