#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>

#include "gui/app/CDownloadApp.h"
#include "app/CommandLine.h"
#include "gui/frame/CMainFrame.h"
#include "platform/IniProfile.h"
#include "gui/queue/CQueueView.h"
#include "queue/QueueFileWriter.h"
#include "res/QueueStrings.h"
#include "res/StartStrings.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"

using namespace SettingsKeys;

TEST(CommandLine, ParsesOptionsAndOneQueueFile) {
    const auto parse = [](QStringList args) { return CommandLine::parse(QStringList{"ferry"} + args); };
    EXPECT_TRUE(parse({}).queueFile.isEmpty());
    EXPECT_EQ(parse({"saved.fq"}).queueFile, QStringLiteral("saved.fq"));
    EXPECT_TRUE(parse({"--help"}).showHelp);
    EXPECT_TRUE(parse({"x.fq", "--help"}).showHelp);
    EXPECT_TRUE(parse({"-h"}).showHelp);
    EXPECT_TRUE(parse({"--version"}).showVersion);
    EXPECT_FALSE(parse({"--frobnicate"}).error.isEmpty());
    EXPECT_FALSE(parse({"a.fq", "b.fq"}).error.isEmpty());
    EXPECT_EQ(parse({"--", "-odd name.fq"}).queueFile, QStringLiteral("-odd name.fq"));
}

class StartupTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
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
    EXPECT_EQ(app.settings().snapshot().m_nMaxWindows, 999);
    EXPECT_EQ(CDownloadApp::instance(), &app);
}

TEST_F(StartupTest, StartMinimizedSwitchMinimizesTheWindow) {
    profile.WriteProfileInt(kPreferences, kStartMinimized, 1);
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(app.mainFrame()->isMinimized());
}

namespace {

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

TEST_F(StartupTest, RestoredRowsGoToDownloadWindowsAtOnceWithoutCommentsOrSchedules) {
    const QList<QueueRecord> rows = {{QStringLiteral("http://h/a.zip"), QStringLiteral("note"), 0},
                                     {QStringLiteral("ftp://h/b.iso"), {}, 1798761600},
                                     {QStringLiteral("http://h/c"), {}, 0}};
    const struct {
        const char* name;
        int cutBytes;
        int rows;
    } cases[] = {{"whole.fq", 0, 3}, {"short.fq", 3, 2}};
    for (const auto& c : cases) {
        ScriptedAnswerer answerer;
        RecordingWindowFactory windows;
        CDownloadApp app(profile);
        CommandLineInfo commandLine;
        commandLine.queueFile = writeQueueFile(dir.filePath(QString::fromUtf8(c.name)), rows, c.cutBytes);
        ASSERT_TRUE(app.InitInstance(commandLine)) << c.name;
        EXPECT_EQ(app.queueView()->rowCount(), 0) << c.name;
        // The restored rows were the selection; the download command takes them last to first,
        // one window each.
        ASSERT_EQ(windows.windows.size(), size_t(c.rows)) << c.name;
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_EQ(windows.windows[i].urls, QStringList{rows[c.rows - 1 - i].url});
            EXPECT_EQ(windows.windows[i].comments, QStringList{QString()});
        }
        EXPECT_TRUE(answerer.messages.empty()) << c.name;
    }
}

TEST_F(StartupTest, AnEmptyQueueFileAddsNothingAndStillAsksToDownloadTheQueue) {
    for (int confirm : {1, 0}) {
        profile.WriteProfileInt(kPreferences, kConfirmDownloadAll, confirm);
        ScriptedAnswerer answerer;
        RecordingWindowFactory windows;
        CDownloadApp app(profile);
        CommandLineInfo commandLine;
        commandLine.queueFile = writeQueueFile(dir.filePath(QStringLiteral("empty.fq")), {});
        ASSERT_TRUE(app.InitInstance(commandLine));
        EXPECT_EQ(app.queueView()->rowCount(), 0);
        EXPECT_TRUE(windows.windows.empty());
        ASSERT_EQ(answerer.messages.size(), size_t(confirm));
        if (confirm) {
            EXPECT_EQ(answerer.messages[0].text, Strings::szConfirmDownloadAll);
        }
    }
}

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
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), dir.path());
    ferry.setProcessEnvironment(environment);
    const QString missing = dir.filePath(QStringLiteral("absent.fq"));
    ferry.start(QStringLiteral(FERRY_BINARY), {missing});
    ASSERT_TRUE(ferry.waitForFinished(60000)) << "ferry kept running";
    EXPECT_EQ(ferry.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(ferry.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(ferry.readAllStandardError()).contains(missing));
}

// Qt's own options are taken by Qt before Ferry reads the rest of the command line.
TEST_F(StartupTest, QtsOwnOptionsAreAccepted) {
    QProcess ferry;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), dir.path());
    ferry.setProcessEnvironment(environment);
    const QString missing = dir.filePath(QStringLiteral("absent.fq"));
    ferry.start(QStringLiteral(FERRY_BINARY),
                {"-platform", "offscreen", "-style", "Fusion", "--reverse", missing});
    ASSERT_TRUE(ferry.waitForFinished(60000)) << "ferry kept running";
    const QString errors = QString::fromLocal8Bit(ferry.readAllStandardError());
    EXPECT_FALSE(errors.contains("Unknown option")) << errors.toStdString();
    EXPECT_TRUE(errors.contains(missing)) << errors.toStdString();
    EXPECT_EQ(ferry.exitCode(), 1);
}
