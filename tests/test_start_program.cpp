#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "gui/app/CDownloadApp.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/queue/CQueueView.h"
#include "platform/IniProfile.h"
#include "queue/QueueFileWriter.h"
#include "tests/support/NginxServer.h"
#include "tests/support/ProgramEnvironment.h"
#include "tests/support/ScriptedAnswerer.h"

#include <sys/resource.h>

#include <csignal>

using namespace SettingsKeys;

namespace {

QByteArray readFileAt(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A temporary home with a profile that downloads into its own folder and logs every address,
// a local nginx with a few files, and a saved queue file naming them.
class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() {
        configDir = home.filePath(QStringLiteral(".config"));
        downloads = home.filePath(QStringLiteral("downloads")) + u'/';
        logFile = home.filePath(QStringLiteral("done.log"));
        QDir().mkpath(configDir + QStringLiteral("/ferry"));
        QDir().mkpath(downloads);
        IniProfile profile(configDir + QStringLiteral("/ferry/ferry.conf"));
        profile.WriteProfileString(kDownloads, kDownloadDir, downloads);
        profile.WriteProfileInt(kDownloads, kLogToFile, 1);
        profile.WriteProfileString(kDownloads, kLogFile, logFile);
        profile.WriteProfileInt(kDownloads, kPlaySound, 0);
        profile.WriteProfileInt(kConnection, kUseProxy, 0);
        profile.WriteProfileInt(kConnection, kMaxWindows, 2);

        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("file%1.bin").arg(i);
            const QByteArray data(20000 + i * 70000, char('k' + i));
            nginx.addFile(name, data);
            files.insert(name, data);
            records.append({nginx.url(u'/' + name), QStringLiteral("comment %1").arg(i), 0});
        }
        queueFile = home.filePath(QStringLiteral("saved.fq"));
        QFile file(queueFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && QueueFileWriter::write(file, records));
    }

    QStringList logLines() const {
        QFile log(logFile);
        if (!log.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n');
        lines.removeAll(QString());
        return lines;
    }

    // True once every file arrived whole and every address was logged.
    bool everythingArrived() const {
        if (logLines().size() < files.size()) return false;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile file(downloads + it.key());
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != it.value()) return false;
        }
        return true;
    }

    // The real program's environment: this home, no proxy, the offscreen platform, no bus.
    QProcessEnvironment programEnvironment() const {
        QProcessEnvironment environment = ::programEnvironment(home.path(), configDir);
        // Without a session bus: a Ferry of another test on the shared bus would take the file.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=/nonexistent/bus"));
        return environment;
    }

    void expectEveryAddressLoggedOnce() const {
        QStringList urls;
        for (const QString& line : logLines()) urls << line.section(u'\t', 0, 0);
        urls.sort();
        QStringList expected;
        for (const auto& record : records) expected << record.url;
        expected.sort();
        EXPECT_EQ(urls, expected);
    }

    QTemporaryDir home;
    QString configDir;
    QString downloads;
    QString logFile;
    QString queueFile;
    NginxServer nginx;
    QMap<QString, QByteArray> files;
    QList<QueueRecord> records;
};

}  // namespace

TEST_F(ProgramFixture, RestoredQueueFileIsDownloadedAtOnce) {
    ScriptedAnswerer answerer;
    IniProfile profile(configDir + QStringLiteral("/ferry/ferry.conf"));
    CDownloadApp app(profile);
    CommandLineInfo commandLine;
    commandLine.queueFile = queueFile;
    ASSERT_TRUE(app.InitInstance(commandLine));
    EXPECT_EQ(app.queueView()->rowCount(), 0);  // taken out of the queue at once
    // The windows open over the next turns of the event loop, a few milliseconds each.
    EXPECT_TRUE(QTest::qWaitFor([] { return CDownloadDlg::liveCount() == 2; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return everythingArrived(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return CDownloadDlg::liveCount() == 0; }, 20000));
    EXPECT_EQ(app.queueView()->rowCount(), 0);
    EXPECT_TRUE(answerer.messages.empty());
    expectEveryAddressLoggedOnce();
}

TEST_F(ProgramFixture, TheProgramStartedWithAQueueFileDownloadsIt) {
    QProcess ferry;
    ferry.setProcessEnvironment(programEnvironment());
    ferry.setProcessChannelMode(QProcess::MergedChannels);
    ferry.start(QStringLiteral(FERRY_BINARY), {queueFile});
    ASSERT_TRUE(ferry.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    while (!everythingArrived() && ferry.state() == QProcess::Running && waited.elapsed() < 20000)
        ferry.waitForFinished(50);
    const bool arrived = everythingArrived();
    const bool stillRunning = ferry.state() == QProcess::Running;
    ferry.terminate();
    if (!ferry.waitForFinished(5000)) ferry.kill();
    ferry.waitForFinished(5000);
    EXPECT_TRUE(stillRunning) << ferry.readAll().constData();
    ASSERT_TRUE(arrived) << ferry.readAll().constData();
    expectEveryAddressLoggedOnce();
}

// Under a file-size limit the longer files fail to be written, as on a full disk, and the
// program goes on (the signal such a write raises is left at its default in the child).
TEST_F(ProgramFixture, AFileSizeLimitIsAWriteErrorNotTheEnd) {
    constexpr rlim_t kLimit = 50000;
    IniProfile(configDir + QStringLiteral("/ferry/ferry.conf"))
        .WriteProfileInt(kConnection, kRetries, 1);
    QProcess ferry;
    ferry.setProcessEnvironment(programEnvironment());
    ferry.setProcessChannelMode(QProcess::MergedChannels);
    ferry.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    ferry.start(QStringLiteral(FERRY_BINARY), {queueFile});
    ASSERT_TRUE(ferry.waitForStarted(10000));
    const auto sizeOf = [&](const char* name) { return QFileInfo(downloads + name).size(); };
    const auto limited = [&] {
        return logLines().size() == 1 && sizeOf("file1.bin") == qint64(kLimit) &&
               sizeOf("file2.bin") == qint64(kLimit);
    };
    QElapsedTimer waited;
    waited.start();
    while (!limited() && ferry.state() == QProcess::Running && waited.elapsed() < 20000)
        ferry.waitForFinished(50);
    const bool reached = limited();
    ferry.waitForFinished(1500);  // the retries write past the limit again
    const bool stillRunning = ferry.state() == QProcess::Running;
    ferry.terminate();
    if (!ferry.waitForFinished(5000)) ferry.kill();
    ferry.waitForFinished(5000);
    EXPECT_TRUE(reached) << ferry.readAll().constData();
    EXPECT_TRUE(stillRunning) << ferry.readAll().constData();
    EXPECT_EQ(readFileAt(downloads + "file0.bin"), files.value("file0.bin"));
    EXPECT_TRUE(files.value("file1.bin").startsWith(readFileAt(downloads + "file1.bin")));
    EXPECT_TRUE(logLines().first().startsWith(nginx.url("/file0.bin")));
}
