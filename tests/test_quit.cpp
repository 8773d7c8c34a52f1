/*
 * Drives the download program through every kind of exit covered here (closing the window,
 * shutting down mid-transfer, signals, a kill, a failed save) and checks what the queue holds
 * afterwards. Some tests run the application object inside the test process, others start the real
 * binary as a child; both take their state folder from XDG_STATE_HOME and their profile from the
 * fixture's own folder. Results are read back from the saved files, from a second start, or over
 * the session bus. A slowly served file gives the tests time to interrupt a transfer, and its
 * growing size on disk tells them when one is under way.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeView>
#include <csignal>

#include "app/AutomationNames.h"
#include "app/StateFolder.h"
#include "gui/app/CDownloadApp.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CQuitDlg.h"
#include "gui/queue/CQueueView.h"
#include "platform/IniProfile.h"
#include "queue/QueueFileReader.h"
#include "queue/QueueFileWriter.h"
#include "queue/QueueInfoFile.h"
#include "queue/ScheduleText.h"
#include "res/AppStrings.h"
#include "res/EngineStrings.h"
#include "res/QueueStrings.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ProgramEnvironment.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/TestHttpServer.h"

using namespace SettingsKeys;

namespace {

// A queue row as it stands on disk, joined from two files: url, comment and time come from the
// queue file, info from its companion.
struct SavedRow {
    QString url;
    QString comment;
    qint64 time = 0;
    QString info;
};

// The saved queue of a state folder, with the texts of its companion file.
std::vector<SavedRow> savedRows(const QString& stateHome) {
    std::vector<SavedRow> rows;
    QFile queue(stateHome + QStringLiteral("/ferry/queue.fq"));
    // A missing queue file gives an empty result, not a failure here, so callers check the size
    // before they index.
    if (!queue.open(QIODevice::ReadOnly)) return rows;
    QueueFileReader reader(queue);
    int count = 0;
    if (!reader.readCount(count)) return rows;
    for (int i = 0; i < count; ++i) {
        QueueRecord record;
        // A record that cannot be read ends the loop, and the rows before it are still returned.
        if (!reader.readRow(record)) break;
        rows.push_back({record.url, record.comment, record.scheduleTime, {}});
    }
    QFile info(stateHome + QStringLiteral("/ferry/queue.info"));
    if (info.open(QIODevice::ReadOnly)) {
        const QList<QueueInfoFile::Entry> texts = QueueInfoFile::read(info);
        // Texts are paired by position and then checked by URL. With three rows and two texts the
        // third row keeps an empty info, and a text whose URL differs from the row's is ignored.
        for (size_t i = 0; i < rows.size() && i < size_t(texts.size()); ++i)
            if (texts[qsizetype(i)].url == rows[i].url) rows[i].info = texts[qsizetype(i)].info;
    }
    return rows;
}

// A home of the test's own: a session bus (so that no other Ferry takes the program's queue
// file over), a profile that downloads into its own folder, and a server whose one file
// arrives slowly enough to be stopped on its way.
class QuitTest : public ::testing::Test {
protected:
    QuitTest() {
        configDir = home.filePath(QStringLiteral("config"));
        stateHome = home.filePath(QStringLiteral("state"));
        downloads = home.filePath(QStringLiteral("downloads")) + u'/';
        QDir().mkpath(downloads);
        IniProfile profile(profilePath());
        profile.WriteProfileString(kDownloads, kDownloadDir, downloads);
        profile.WriteProfileInt(kDownloads, kPlaySound, 0);
        profile.WriteProfileInt(kConnection, kUseProxy, 0);
        HttpBehaviour slow;
        // 8 MiB in pieces of 16 KiB is 512 pieces; at 20 ms each that is about ten seconds, long
        // enough to stop the transfer partway.
        slow.body = QByteArray(8 * 1024 * 1024, 's');
        slow.trickleBytes = 16 * 1024;
        slow.trickleMs = 20;
        server.set(QStringLiteral("/slow.bin"), slow);
        slowUrl = server.url(QStringLiteral("/slow.bin"));
        // This sets the variable for applications built inside the test process; child processes
        // get the same folder through programEnvironment().
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome));
    }

    QString profilePath() const { return configDir + QStringLiteral("/ferry/ferry.conf"); }
    // QFileInfo reports size 0 for a file that does not exist, so "greater than 0" means both that
    // the file is there and that bytes have arrived.
    qint64 partialSize() const { return QFileInfo(downloads + QStringLiteral("slow.bin")).size(); }

    QProcessEnvironment programEnvironment() const {
        // The leading :: is needed: this method has the same name as the free helper and would
        // otherwise hide it.
        QProcessEnvironment environment = ::programEnvironment(home.path(), configDir);
        environment.insert(QStringLiteral("XDG_STATE_HOME"), stateHome);
        return environment;
    }
    void startProgram(QProcess& ferry, const QStringList& arguments) const {
        ferry.setProcessEnvironment(programEnvironment());
        ferry.start(QStringLiteral(FERRY_BINARY), arguments);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on and has to notice a process that is not running.
        ASSERT_TRUE(ferry.waitForStarted(10000));
    }
    // Tests call this before their assertions on the outcome, because a failed ASSERT returns at
    // once and would skip any cleanup after it. It does nothing for a process that has already
    // ended.
    static void endProgram(QProcess& ferry) {
        if (ferry.state() == QProcess::NotRunning) return;
        ferry.kill();
        ferry.waitForFinished(10000);
    }
    QString writeQueueFile(const QList<QueueRecord>& rows) const {
        const QString path = home.filePath(QStringLiteral("start.fq"));
        QFile file(path);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && QueueFileWriter::write(file, rows));
        return path;
    }
    // Compares with the fixed text before the format's first '%', then refuses a '0' right after
    // it. If that text were "Stopped at ", then "Stopped at 16384" would pass and "Stopped at 0"
    // would not.
    static bool stoppedAtQuit(const QString& info) {
        const QString lead = Strings::szStoppedAtQuitFormat.text().section(u'%', 0, 0);
        return info.startsWith(lead) && !info.startsWith(lead + u'0');
    }

    PrivateSessionBus bus;
    QTemporaryDir home;
    QString configDir;
    QString stateHome;
    QString downloads;
    TestHttpServer server;
    QString slowUrl;
};

}  // namespace

TEST_F(QuitTest, TheQueueWithScheduledAndCommentedRowsOutlivesTheProgram) {
    const qint64 later = 1798761600;
    {
        // The inner scope destroys the first application before the second is built, so the rows
        // checked below can have come back only through the saved state.
        ScriptedAnswerer answerer;
        IniProfile profile(profilePath());
        CDownloadApp app(profile);
        ASSERT_TRUE(app.InitInstance({}));
        CQueueView* view = app.queueView();
        view->AddRow(QStringLiteral("http://h/plain"), {}, {});
        view->AddRow(QStringLiteral("http://h/noted"), {}, QStringLiteral("a note"));
        view->AddRows({QueueRow{QStringLiteral("ftp://h/later.iso"), ScheduleText::format(later),
                                QStringLiteral("night"), later, 0}});
        app.mainFrame()->close();
    }
    ScriptedAnswerer answerer;
    IniProfile profile(profilePath());
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    const QueueModel& model = *app.queueView()->model();
    // The row checks below index up to 2, so a wrong count has to end the test here.
    ASSERT_EQ(model.size(), 3);
    EXPECT_EQ(model.row(0).url, QStringLiteral("http://h/plain"));
    EXPECT_EQ(model.row(1).comment, QStringLiteral("a note"));
    EXPECT_EQ(model.row(2).info, ScheduleText::format(later));
    EXPECT_EQ(model.row(2).scheduleTime, later);
    EXPECT_EQ(model.row(2).comment, QStringLiteral("night"));
    EXPECT_EQ(CDownloadDlg::liveCount(), 0) << "restored rows must not start";
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(QuitTest, QuittingDuringADownloadPutsItsUrlBackWithTheBytesThatArrived) {
    ScriptedAnswerer answerer;
    // The setting is written through a temporary that is gone by the end of the statement, before
    // the profile the application uses is opened on the same path.
    IniProfile(profilePath()).WriteProfileInt(kConnection, kMaxWindows, 1);
    IniProfile profile(profilePath());
    // Held by pointer so that the test can destroy the application partway and look at the partial
    // file afterwards.
    auto app = std::make_unique<CDownloadApp>(profile);
    ASSERT_TRUE(app->InitInstance({}));
    // Both rows in one window, which takes them last to first: the second is one the window
    // had not reached.
    app->queueView()->AddRow(QStringLiteral("http://127.0.0.1:1/never.bin"), {},
                             QStringLiteral("second"));
    app->queueView()->AddRow(slowUrl, {}, QStringLiteral("slow one"));
    app->queueView()->OnSelectAll();
    app->queueView()->OnDownload();
    ASSERT_EQ(app->queueView()->rowCount(), 0);
    // Bytes must be on disk before the shutdown, since stoppedAtQuit() refuses a count that starts
    // with 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return partialSize() > 0; }, 20000));
    // The saved files are read while the application object still exists, so the save has to be
    // finished when this call returns, not in the destructor.
    app->ShutDown();
    // They come back in the order the rows had, not in the window's.
    const std::vector<SavedRow> saved = savedRows(stateHome);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].url, QStringLiteral("http://127.0.0.1:1/never.bin"));
    EXPECT_EQ(saved[0].comment, QStringLiteral("second"));
    EXPECT_EQ(saved[1].url, slowUrl);
    EXPECT_EQ(saved[1].comment, QStringLiteral("slow one"));
    EXPECT_TRUE(stoppedAtQuit(saved[1].info)) << qPrintable(saved[1].info);
    app.reset();
    EXPECT_GT(partialSize(), 0) << "the partial file must stay";
}

TEST_F(QuitTest, TheQuitQuestionKeepsFerryRunningOnNoAndCanBeSwitchedOff) {
    ScriptedAnswerer answerer;
    IniProfile profile(profilePath());
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    app.queueView()->AddRow(slowUrl, {}, {});
    app.queueView()->OnSelectAll();
    app.queueView()->OnDownload();
    ASSERT_EQ(CDownloadDlg::runningCount(), 1);

    QString asked;
    // The answer is scripted before close() because the question is put during that call. The cast
    // is unchecked, so the next dialog to open must be the quit question.
    answerer.answerDialog([&](QDialog& dialog) {
        asked = static_cast<CQuitDlg&>(dialog).questionLabel()->text();
        dialog.reject();
        return int(Modal::IdCancel);
    });
    app.mainFrame()->close();
    // The text stays empty if no dialog opened, so this also proves that the question was asked.
    EXPECT_TRUE(asked.startsWith(QStringLiteral("1 download is running. Stop it and quit?")))
        << qPrintable(asked);
    EXPECT_TRUE(app.mainFrame()->isVisible());
    EXPECT_EQ(CDownloadDlg::runningCount(), 1);

    answerer.answerDialog([](QDialog& dialog) {
        static_cast<CQuitDlg&>(dialog).dontAskBox()->setChecked(true);
        dialog.accept();
        return int(Modal::IdOk);
    });
    app.mainFrame()->close();
    EXPECT_FALSE(app.mainFrame()->isVisible());
    EXPECT_EQ(answerer.dialogTitles.size(), 2u);
    // A fresh profile reads the file again, with 1 as the default, so a setting that was never
    // written would fail here. The next check covers the settings held in memory.
    EXPECT_EQ(IniProfile(profilePath()).GetProfileInt(kPreferences, kConfirmQuitRunning, 1), 0);
    EXPECT_EQ(app.settings().snapshot().m_bConfirmQuitRunning, 0);
}

// A logout's SIGTERM ends the real program as Quit does, without a question.
TEST_F(QuitTest, SigtermSavesTheQueueWithTheStoppedDownload) {
    const QString queueFile = writeQueueFile({{slowUrl, QStringLiteral("from the file"), 0}});
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        // Each round starts without the previous round's partial file and queue. Otherwise the
        // wait for bytes would succeed at once, and the old queue could pass for a new save.
        QFile::remove(downloads + QStringLiteral("slow.bin"));
        QFile::remove(stateHome + QStringLiteral("/ferry/queue.fq"));
        QProcess ferry;
        startProgram(ferry, {queueFile});
        // The result is kept and asserted later, once the child has been signalled and ended.
        const bool arriving = QTest::qWaitFor([&] { return partialSize() > 0; }, 20000);
        // A pid of 0 would signal the whole process group.
        ASSERT_GT(ferry.processId(), 0)
            << "ended before the signal: " << ferry.readAllStandardError().constData();
        ::kill(pid_t(ferry.processId()), signalNumber);
        const bool ended = ferry.waitForFinished(20000);
        endProgram(ferry);
        ASSERT_TRUE(arriving) << signalNumber;
        ASSERT_TRUE(ended) << "still running after signal " << signalNumber;
        // A process that dies of an unhandled signal reports CrashExit, so NormalExit shows that
        // the program caught the signal and left by its own path.
        EXPECT_EQ(ferry.exitStatus(), QProcess::NormalExit) << signalNumber;
        EXPECT_EQ(ferry.exitCode(), 0) << signalNumber;
        const std::vector<SavedRow> saved = savedRows(stateHome);
        ASSERT_EQ(saved.size(), 1u) << signalNumber;
        EXPECT_EQ(saved[0].url, slowUrl);
        EXPECT_EQ(saved[0].comment, QStringLiteral("from the file"));
        EXPECT_TRUE(stoppedAtQuit(saved[0].info)) << qPrintable(saved[0].info);
        EXPECT_GT(partialSize(), 0) << signalNumber;
    }
}

TEST_F(QuitTest, RowsAddedASecondBeforeAKillAreThereAtTheNextStart) {
    if (!bus.isRunning()) GTEST_SKIP() << qPrintable(bus.error());
    QDBusConnection connection = bus.connection();
    ASSERT_TRUE(connection.isConnected()) << qPrintable(connection.lastError().message());
    QDBusConnectionInterface* names = connection.interface();
    // The program counts as up once its service name is on the bus; the same check, negated, later
    // shows that it has gone.
    const auto registered = [&] {
        return names->isServiceRegistered(AutomationNames::kService).value();
    };
    const QStringList urls = {QStringLiteral("http://h/one.zip"),
                              QStringLiteral("ftp://h/two.iso")};

    QProcess first;
    startProgram(first, {});
    ASSERT_TRUE(QTest::qWaitFor(registered, 20000));
    QProcess add;
    add.setProcessEnvironment(programEnvironment());
    add.start(QStringLiteral(FERRY_BINARY), QStringList{QStringLiteral("--add")} + urls);
    ASSERT_TRUE(add.waitForFinished(20000));
    EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().constData();
    // The kill below leaves no chance to save on the way out, so the running program must have
    // written the rows within this second and a half.
    QTest::qWait(1500);
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    const std::vector<SavedRow> saved = savedRows(stateHome);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].url, urls[0]);
    EXPECT_EQ(saved[1].url, urls[1]);

    // The name must leave the bus before the next start, or the wait after it could be satisfied
    // by the killed process's registration.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !registered(); }, 20000));
    QProcess next;
    startProgram(next, {});
    ASSERT_TRUE(QTest::qWaitFor(registered, 20000));
    const QDBusMessage reply =
        connection.call(QDBusMessage::createMethodCall(
                            AutomationNames::kService, AutomationNames::kDocumentPath,
                            AutomationNames::kQueueInterface, QStringLiteral("RowCount")),
                        QDBus::Block, 10000);
    endProgram(next);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
    // value(0) of an empty argument list converts to 0, so a reply without a count fails as well.
    EXPECT_EQ(reply.arguments().value(0).toInt(), 2);
}

// A pipe named on the command line would block open() before the window is painted.
TEST_F(QuitTest, APipeNamedAsTheQueueFileEndsTheProgramAtOnceWithAMessage) {
    const QString pipe = home.filePath(QStringLiteral("pipe.fq"));
    // Mode 0600 lets the owner read and write, so the refusal cannot come from missing
    // permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QProcess ferry;
    startProgram(ferry, {pipe});
    const bool ended = ferry.waitForFinished(20000);
    endProgram(ferry);
    ASSERT_TRUE(ended) << "blocked on the pipe";
    EXPECT_NE(ferry.exitCode(), 0);
    const QString error = QString::fromLocal8Bit(ferry.readAllStandardError());
    EXPECT_TRUE(error.contains(pipe)) << qPrintable(error);
    EXPECT_TRUE(error.contains(Strings::szNotARegularFile)) << qPrintable(error);
}

// A state folder that cannot be made (a file stands in its way): the failure is in the status
// bar, and a quit whose last save failed ends with exit code 1 and the reason.
TEST_F(QuitTest, AFailedSaveIsShownAndTheQuitAfterItFails) {
    const QString blocked = home.filePath(QStringLiteral("blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A regular file now stands where the state folder's parent should be, so no folder can be
    // created beneath it. This replaces the value set by the fixture.
    qputenv("XDG_STATE_HOME", QFile::encodeName(blocked));
    {
        ScriptedAnswerer answerer;
        IniProfile profile(profilePath());
        CDownloadApp app(profile);
        ASSERT_TRUE(app.InitInstance({}));
        app.queueView()->AddRow(QStringLiteral("http://h/kept.zip"), {}, {});
        const auto* pane = app.mainFrame()->findChild<QLabel*>(QStringLiteral("paneMessage"));
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pane->text().contains(blocked); }, 20000))
            << qPrintable(pane->text());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.messages.empty(); }, 20000));
        EXPECT_EQ(answerer.messages.size(), 1u) << "the box comes once";
        // The caller passes 0 for success and gets 1 back, because the last save failed.
        EXPECT_EQ(app.end(0), 1);
    }

    QProcess ferry;
    QProcessEnvironment environment = programEnvironment();
    // startProgram() would put the fixture's working state folder back, so the child's environment
    // is built here with the blocked path in its place.
    environment.insert(QStringLiteral("XDG_STATE_HOME"), blocked);
    ferry.setProcessEnvironment(environment);
    ferry.start(QStringLiteral(FERRY_BINARY),
                {QStringLiteral("--add"), QStringLiteral("http://h/a.zip")});
    ASSERT_TRUE(ferry.waitForStarted(10000));
    // Each poll removes what it reads from the buffer, so the errors collected after the exit hold
    // just the output that came after the last poll.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ferry.readAllStandardError().contains("could not be saved"); }, 20000));
    ::kill(pid_t(ferry.processId()), SIGTERM);
    const bool ended = ferry.waitForFinished(20000);
    const QString errors = QString::fromLocal8Bit(ferry.readAllStandardError());
    endProgram(ferry);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ferry.exitCode(), 1) << qPrintable(errors);
    EXPECT_TRUE(errors.contains(blocked)) << qPrintable(errors);
}
