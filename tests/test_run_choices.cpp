#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/AppSettings.h"
#include "gui/app/CDownloadApp.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/queue/CQueueView.h"
#include "platform/IniProfile.h"
#include "queue/QueueFileWriter.h"
#include "queue/TransferModel.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/NginxServer.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/TestHttpServer.h"

using namespace SettingsKeys;

namespace {

constexpr int kWaitMs = 60000;

QByteArray readFileAt(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The whole program in this process, started with a queue file of the addresses and a profile
// of the test's choosing, downloading into a folder of its own.
class RunChoices : public ::testing::Test {
protected:
    RunChoices() : downloads(home.filePath(QStringLiteral("downloads")) + u'/') {
        QDir().mkpath(downloads);
        profile.WriteProfileString(kDownloads, kDownloadDir, downloads);
        profile.WriteProfileInt(kDownloads, kPlaySound, 0);
        profile.WriteProfileInt(kConnection, kUseProxy, 0);
        profile.WriteProfileInt(kConnection, kRetries, 0);
        profile.WriteProfileInt(kConnection, kPauseAfterUrl, 0);
        profile.WriteProfileInt(kPreferences, kNotifications, 0);
    }

    // Starts the program on a queue file of the addresses.
    void start(const QStringList& urls) {
        QList<QueueRecord> records;
        for (const QString& url : urls) records.append({url, QString(), 0});
        const QString queueFile = home.filePath(QStringLiteral("start.fq"));
        QFile file(queueFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && QueueFileWriter::write(file, records));
        file.close();
        app = std::make_unique<CDownloadApp>(profile);
        CommandLineInfo commandLine;
        commandLine.queueFile = queueFile;
        ASSERT_TRUE(app->InitInstance(commandLine));
    }

    // Waits for the runs to end, checking `during` at every turn meanwhile.
    void waitForTheEnd(const std::function<void()>& during = {}) {
        // The windows open over the next turns of the event loop.
        ASSERT_TRUE(QTest::qWaitFor([] { return CDownloadDlg::liveCount() > 0; }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (during) during();
                return CDownloadDlg::liveCount() == 0;
            },
            kWaitMs));
    }

    static int entriesIn(ItemReport::State state) {
        TransferModel* transfers = TransferModel::current();
        int count = 0;
        for (int row = 0; transfers && row < transfers->rowCount(); ++row)
            count += transfers->entry(row).state == state;
        return count;
    }

    ~RunChoices() override {
        app.reset();
        EXPECT_EQ(CDownloadDlg::liveCount(), 0);
    }

    QTemporaryDir home;
    QString downloads;
    IniProfile profile{home.filePath(QStringLiteral("ferry.conf"))};
    ScriptedAnswerer answerer;
    std::unique_ptr<CDownloadApp> app;
};

}  // namespace

// Five windows of two addresses each, at most two transfers at once: the server never serves
// more than two requests at a time, the others say they wait, and every file arrives whole.
TEST_F(RunChoices, MaxRunningHoldsTheTransfersOfAllWindows) {
    profile.WriteProfileInt(kConnection, kMaxWindows, 5);
    profile.WriteProfileInt(kConnection, kMaxRunning, 2);
    TestHttpServer server;
    QStringList urls;
    for (int i = 0; i < 10; ++i) {
        const QString path = QStringLiteral("/slot%1.bin").arg(i);
        server.set(path, reply(QByteArray(24000, char('a' + i)), [](HttpBehaviour& b) {
                       b.trickleBytes = 4000;
                       b.trickleMs = 30;
                   }));
        urls << server.url(path);
    }
    start(urls);
    int mostWaiting = 0;
    waitForTheEnd(
        [&] { mostWaiting = std::max(mostWaiting, entriesIn(ItemReport::State::WaitingForSlot)); });
    EXPECT_EQ(server.requests().size(), 10);
    EXPECT_LE(server.mostAtOnce(), 2);
    EXPECT_GE(mostWaiting, 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(readFileAt(downloads + QStringLiteral("slot%1.bin").arg(i)),
                  QByteArray(24000, char('a' + i)));
    EXPECT_EQ(entriesIn(ItemReport::State::Done), 10);
    EXPECT_TRUE(answerer.messages.empty());
}

// Without download windows a start of twenty addresses shows no window at any moment, runs
// the same windows' worth of runs, and its progress is in the transfers list.
TEST_F(RunChoices, WithoutDownloadWindowsTheRunsGoOnUnseen) {
    profile.WriteProfileInt(kPreferences, kShowDownloadWindows, 0);
    profile.WriteProfileInt(kConnection, kMaxWindows, 4);
    NginxServer nginx;
    QStringList urls;
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("unseen%1.bin").arg(i);
        nginx.addFile(name, QByteArray(5000 + i, char('a' + i)));
        urls << nginx.url(u'/' + name);
    }
    start(urls);
    int shown = 0;
    int mostLive = 0;
    waitForTheEnd([&] {
        mostLive = std::max(mostLive, CDownloadDlg::liveCount());
        for (QWidget* window : QApplication::topLevelWidgets())
            shown +=
                window->objectName() == QStringLiteral("downloadDialog") && window->isVisible();
    });
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(mostLive, 4);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(readFileAt(downloads + QStringLiteral("unseen%1.bin").arg(i)),
                  QByteArray(5000 + i, char('a' + i)));
    EXPECT_EQ(entriesIn(ItemReport::State::Done), 20);
    EXPECT_EQ(app->queueView()->rowCount(), 0);
}
