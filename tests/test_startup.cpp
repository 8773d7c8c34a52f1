/*
 * Checks how a run begins at three levels: parsing the command line, CDownloadApp started inside
 * the test process, and the built program run as a child. The in-process tests put settings into
 * the fixture's profile first, hand a CommandLineInfo to InitInstance, then read the result from
 * the queue view, the recorded windows and the recorded messages. The child-process tests see
 * nothing but exit status and standard error, so they pass a queue file that does not exist to
 * make the program end by itself.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>

#include "app/CommandLine.h"
#include "app/StateFolder.h"
#include "gui/app/CDownloadApp.h"
#include "gui/frame/CMainFrame.h"
#include "gui/queue/CQueueView.h"
#include "platform/IniProfile.h"
#include "queue/QueueFileWriter.h"
#include "queue/ScheduleText.h"
#include "res/QueueStrings.h"
#include "res/StartStrings.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"

using namespace SettingsKeys;

TEST(CommandLine, ParsesOptionsAndOneQueueFile) {
    // Puts a program name in front, as argv has it, so a case lists just what follows the name.
    const auto parse = [](QStringList args) {
        return CommandLine::parse(QStringList{"ferry"} + args);
    };
    EXPECT_TRUE(parse({}).queueFile.isEmpty());
    EXPECT_EQ(parse({"saved.fq"}).queueFile, QStringLiteral("saved.fq"));
    EXPECT_TRUE(parse({"--help"}).showHelp);
    // A queue file ahead of the option does not hide the request for help.
    EXPECT_TRUE(parse({"x.fq", "--help"}).showHelp);
    EXPECT_TRUE(parse({"-h"}).showHelp);
    EXPECT_TRUE(parse({"--version"}).showVersion);
    EXPECT_FALSE(parse({"--frobnicate"}).error.isEmpty());
    // A second file is an error; neither name silently wins.
    EXPECT_FALSE(parse({"a.fq", "b.fq"}).error.isEmpty());
    // After "--" a leading dash belongs to the file name and no longer marks an option.
    EXPECT_EQ(parse({"--", "-odd name.fq"}).queueFile, QStringLiteral("-odd name.fq"));
}

class StartupTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    IniProfile profile{dir.filePath(QStringLiteral("ferry.conf"))};
};

TEST_F(StartupTest, ShowsTheEmptyQueueWithDefaultsLoaded) {
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_NE(app.mainFrame(), nullptr);
    EXPECT_TRUE(app.mainFrame()->isVisible());
    EXPECT_FALSE(app.mainFrame()->isMinimized());
    EXPECT_EQ(app.mainFrame()->windowTitle(), QStringLiteral("Ferry"));
    EXPECT_EQ(app.queueView()->model()->columnCount(), 3);
    EXPECT_EQ(app.queueView()->rowCount(), 0);
    // Nothing was written to the profile, so 999 is the default and not a stored value.
    EXPECT_EQ(app.settings().snapshot().m_nMaxWindows, 999);
    EXPECT_EQ(CDownloadApp::instance(), &app);
}

TEST_F(StartupTest, StartMinimizedSwitchMinimizesTheWindow) {
    // Has to be in the profile before InitInstance runs, since the window's first state depends on
    // it.
    profile.WriteProfileInt(kPreferences, kStartMinimized, 1);
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(app.mainFrame()->isMinimized());
}

namespace {

// Saves rows as a queue file short of its last cutBytes bytes, and returns path so that the call
// can stand where the name is needed. The rows go through a buffer first because the cut is
// measured from the end of the finished bytes. The file is closed on return, so the app reads
// complete contents.
QString writeQueueFile(const QString& path, const QList<QueueRecord>& rows, int cutBytes = 0) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QueueFileWriter::write(buffer, rows);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(buffer.data().chopped(cutBytes));
    return path;
}

}  // namespace

TEST_F(StartupTest, RestoredRowsKeepCommentsAndOnlyUnscheduledOnesStartAtOnce) {
    const QList<QueueRecord> rows = {
        {QStringLiteral("http://h/a.zip"), QStringLiteral("note"), 0},
        {QStringLiteral("ftp://h/b.iso"), QStringLiteral("later"), 1798761600},
        {QStringLiteral("http://h/c"), {}, 0}};
    const struct {
        const char* name;
        int cutBytes;
        QStringList started;  // last to first, one window each
    } cases[] = {{"whole.fq", 0, {"http://h/c", "http://h/a.zip"}},
                 {"short.fq", 3, {"http://h/a.zip"}}};
    for (const auto& c : cases) {
        QFile::remove(StateFolder::queueFile());  // the queue the last case saved
        // Both recorders are declared before the app and so outlive it; fresh ones in each round
        // keep the counts of one case out of the next.
        ScriptedAnswerer answerer;
        RecordingWindowFactory windows;
        CDownloadApp app(profile);
        CommandLineInfo commandLine;
        commandLine.queueFile =
            writeQueueFile(dir.filePath(QString::fromUtf8(c.name)), rows, c.cutBytes);
        ASSERT_TRUE(app.InitInstance(commandLine)) << c.name;
        // Stops here on a wrong count, because the loop below indexes the windows by the expected
        // list.
        ASSERT_EQ(windows.windows.size(), size_t(c.started.size())) << c.name;
        for (qsizetype i = 0; i < c.started.size(); ++i) {
            EXPECT_EQ(windows.windows[i].urls, QStringList{c.started[i]}) << c.name;
            const QString comment = c.started[i] == rows[0].url ? rows[0].comment : QString();
            EXPECT_EQ(windows.windows[i].comments, QStringList{comment}) << c.name;
        }
        // The scheduled row waits in the queue, marked, with its comment and its moment.
        ASSERT_EQ(app.queueView()->rowCount(), 1) << c.name;
        const QueueRow& waiting = app.queueView()->model()->row(0);
        EXPECT_EQ(waiting.url, rows[1].url);
        EXPECT_EQ(waiting.comment, rows[1].comment);
        // The info column holds the readable form of the moment, while scheduleTime keeps the
        // number itself.
        EXPECT_EQ(waiting.info, ScheduleText::format(rows[1].scheduleTime));
        EXPECT_EQ(waiting.scheduleTime, rows[1].scheduleTime);
        EXPECT_TRUE(answerer.messages.empty()) << c.name;
    }
}

// The queue saved by the last run is not started by a file that brings nothing to start.
TEST_F(StartupTest, AQueueFileWithNothingToStartStartsNothingAndAsksNothing) {
    // A schedule time other than 0 is what keeps a row waiting.
    const QList<QueueRecord> scheduledOnly = {{QStringLiteral("http://h/s"), {}, 1798761600}};
    for (const auto& [name, rows] :
         {std::pair{"empty.fq", QList<QueueRecord>{}}, std::pair{"scheduled.fq", scheduledOnly}}) {
        // Both settings are tried because an unwanted start could show as a question under one and
        // as an opened window under the other.
        for (int confirm : {1, 0}) {
            QFile::remove(StateFolder::queueFile());  // the queue the last case saved
            profile.WriteProfileInt(kPreferences, kConfirmDownloadAll, confirm);
            ScriptedAnswerer answerer;
            RecordingWindowFactory windows;
            CDownloadApp app(profile);
            CommandLineInfo commandLine;
            commandLine.queueFile = writeQueueFile(dir.filePath(QString::fromUtf8(name)), rows);
            ASSERT_TRUE(app.InitInstance(commandLine));
            // Gives 0 for the empty file and 1 for the scheduled one, whose row must stay in the
            // queue.
            EXPECT_EQ(app.queueView()->rowCount(), rows.size()) << name;
            EXPECT_TRUE(windows.windows.empty()) << name;
            EXPECT_TRUE(answerer.messages.empty()) << name;
        }
    }
}

// InitInstance reports the failure by its return value alone, without a message to answer.
TEST_F(StartupTest, AQueueFileThatCannotBeOpenedEndsStartUp) {
    ScriptedAnswerer answerer;
    CDownloadApp app(profile);
    CommandLineInfo commandLine;
    commandLine.queueFile = dir.filePath(QStringLiteral("absent.fq"));
    EXPECT_FALSE(app.InitInstance(commandLine));
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(StartupTest, TheProgramEndsAtOnceWithAMissingQueueFile) {
    QProcess ferry;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the child run on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The child gets its configuration and home inside the temporary folder, away from the
    // settings of whoever runs the tests.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), dir.path());
    ferry.setProcessEnvironment(environment);
    const QString missing = dir.filePath(QStringLiteral("absent.fq"));
    ferry.start(QStringLiteral(FERRY_BINARY), {missing});
    // The 60 seconds are an upper bound; the wait ends as soon as the program does.
    ASSERT_TRUE(ferry.waitForFinished(60000)) << "ferry kept running";
    // Checked along with the exit code because that code means something just after a normal exit,
    // not after a crash.
    EXPECT_EQ(ferry.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(ferry.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(ferry.readAllStandardError()).contains(missing));
}

// Qt's own options are taken by Qt before Ferry reads the rest of the command line.
TEST_F(StartupTest, QtsOwnOptionsAreAccepted) {
    QProcess ferry;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the variable gone, the platform can come from the -platform option alone, so the option
    // has to be honoured.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), dir.path());
    ferry.setProcessEnvironment(environment);
    const QString missing = dir.filePath(QStringLiteral("absent.fq"));
    // Mixes options that take a value with one that takes none, then the missing file, which makes
    // the program end.
    ferry.start(QStringLiteral(FERRY_BINARY),
                {"-platform", "offscreen", "-style", "Fusion", "--reverse", missing});
    ASSERT_TRUE(ferry.waitForFinished(60000)) << "ferry kept running";
    const QString errors = QString::fromLocal8Bit(ferry.readAllStandardError());
    EXPECT_FALSE(errors.contains("Unknown option")) << errors.toStdString();
    // Naming the file proves that parsing got past Qt's options and took the last argument as the
    // queue file.
    EXPECT_TRUE(errors.contains(missing)) << errors.toStdString();
    EXPECT_EQ(ferry.exitCode(), 1);
}
