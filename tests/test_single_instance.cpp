/*
 * Checks that one Ferry serves a session bus and that a further start hands its work over and
 * ends. SingleInstanceTest runs the serving Ferry inside the test process, where window, queue and
 * questions can be looked at directly, and starts the real program beside it as the second
 * instance. SimultaneousStartTest starts two real programs and sees them only through the bus and
 * their exit codes. Waiting has to keep the event loop turning, because the Ferry in this process
 * answers the second one from there.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "app/AutomationNames.h"
#include "app/StateFolder.h"
#include "gui/app/CDownloadApp.h"
#include "gui/frame/CMainFrame.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueModel.h"
#include "queue/QueueFileWriter.h"
#include "tests/support/FerryProcess.h"
#include "tests/support/InProcessFerry.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/StandInTrayIcon.h"
#include "tests/support/WaitUntil.h"

namespace {

// A stand-in tray, made before the Ferry's window and gone after it.
struct WithTray {
    StandInTrayIcon tray;
};

// A Ferry with its window in this process, on a session bus of the test's own, and a saved
// queue file of two rows; `ferry FILE` started beside it is the second instance.
class SingleInstanceTest : protected WithTray, public InProcessFerry {
protected:
    void SetUp() override {
        InProcessFerry::SetUp();
        // A failed assertion in the base's SetUp() returns only from that function, so it has to
        // be asked for here before the app is used.
        if (HasFatalFailure()) return;
        // A row that was there before lets the tests tell rows added to the queue from a queue
        // that was replaced.
        app.queueView()->AddRow(QStringLiteral("http://127.0.0.1/there-before"), QString(),
                                QString());
        queueFile = dir.filePath(QStringLiteral("saved.fq"));
        QFile file(queueFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(
            QueueFileWriter::write(file, {{QStringLiteral("http://127.0.0.1/one"), QString(), 0},
                                          {QStringLiteral("http://127.0.0.1/two"), QString(), 0}}));
    }

    // Runs the second Ferry to its end while this one serves the bus; its exit code.
    int openInSecondFerry(const QString& path) {
        // An empty path means a start without arguments. The standard error text is kept in the
        // member output, so that a test can check it or print it with a failure. Waiting with
        // QProcess::waitForFinished() instead would stop this process's event loop, and the second
        // Ferry could wait in vain for its answer.
        FerryProcess second(QStringLiteral(FERRY_BINARY),
                            path.isEmpty() ? QStringList() : QStringList{path});
        QProcess& process = second.process();
        EXPECT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }))
            << "the second Ferry kept running";
        output = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitCode();
    }
    // The addresses of all download windows opened so far, sorted so that the order in which the
    // windows were opened does not matter.
    QStringList started() const {
        QStringList urls;
        for (const auto& window : windows.windows) urls += window.urls;
        urls.sort();
        return urls;
    }

    QTemporaryDir dir;
    QString queueFile;
    QString output;
};

}  // namespace

// A plain `ferry` while Ferry runs brings the window back, from the tray or from minimised, and
// ends at once; nothing of the queue changes.
TEST_F(SingleInstanceTest, APlainStartBringsTheRunningWindowForwardAndEnds) {
    CMainFrame& frame = *app.mainFrame();
    for (const bool inTray : {true, false}) {
        if (inTray) {
            tray.show();
            frame.hide();
        } else {
            frame.showMinimized();
        }
        // The window must really be away before the second start. Otherwise the check below could
        // pass without anything having brought it back.
        ASSERT_TRUE(waitUntil([&] { return !frame.isVisible() || frame.isMinimized(); }));
        EXPECT_EQ(openInSecondFerry(QString()), 0) << output.toStdString();
        EXPECT_TRUE(waitUntil([&] { return frame.isVisible() && !frame.isMinimized(); }))
            << (inTray ? "from the tray" : "from minimised");
        EXPECT_FALSE(tray.isVisible());
        EXPECT_EQ(addresses(), QStringList{QStringLiteral("http://127.0.0.1/there-before")});
    }
}

// An automation-only Ferry beside the running one may run, but keeps its queue to itself: it
// says so, and its rows never reach the saved queue.
TEST_F(SingleInstanceTest, AnAutomationFerryBesideTheRunningOneNeverWritesTheSavedQueue) {
    // The saved queue must be there before the other Ferry starts, so that reading it at the end
    // has a file to look into.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(StateFolder::queueFile()); }));
    FerryProcess automation(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    QProcess& process = automation.process();
    // The service name is made from the process id, so the calls below reach the automation Ferry
    // and not the one running in this process.
    const QString own = AutomationNames::instanceService(process.processId());
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                        QStringLiteral("automation-client"));
    ASSERT_TRUE(waitUntil([&] { return bus.interface()->isServiceRegistered(own).value(); }));
    QDBusPendingCall created = bus.asyncCall(QDBusMessage::createMethodCall(
        own, AutomationNames::kApplicationPath, AutomationNames::kApplicationInterface,
        QStringLiteral("CreateDocument")));
    ASSERT_TRUE(waitUntil([&] { return created.isFinished(); }));
    ASSERT_FALSE(created.isError()) << created.error().message().toStdString();
    QDBusMessage add =
        QDBusMessage::createMethodCall(own, AutomationNames::kDocumentPath,
                                       AutomationNames::kQueueInterface, QStringLiteral("AddUrl"));
    add << QStringLiteral("http://127.0.0.1/automation-only") << QString();
    QDBusPendingCall added = bus.asyncCall(add);
    ASSERT_TRUE(waitUntil([&] { return added.isFinished(); }));
    EXPECT_FALSE(added.isError()) << added.error().message().toStdString();
    QDBusConnection::disconnectFromBus(QStringLiteral("automation-client"));
    ::kill(pid_t(process.processId()), SIGTERM);
    // The saved queue is read only after the process has ended, so anything it might write while
    // quitting would be found as well.
    ASSERT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }));
    EXPECT_EQ(process.exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // The message has to name the Ferry that holds the queue by its process id, which is this
    // test's own since that Ferry runs in here, and the state folder concerned.
    EXPECT_TRUE(errors.contains(QString::number(QCoreApplication::applicationPid())) &&
                errors.contains(StateFolder::path()))
        << errors.toStdString();
    QFile saved(StateFolder::queueFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_FALSE(saved.readAll().contains("automation-only"));
}

namespace {

// Two plain starts of the real program at the same instant, on a bus and in a home of their own,
// with a saved queue of three rows.
class SimultaneousStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
        // Opening a QFile does not create folders, so the folder comes first. The program finds
        // this queue because environment() points XDG_STATE_HOME to the folder above it.
        QDir().mkpath(state.filePath(QStringLiteral("ferry")));
        QFile saved(state.filePath(QStringLiteral("ferry/queue.fq")));
        ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QueueFileWriter::write(saved, {{QStringLiteral("http://127.0.0.1/a"), {}, 0},
                                                   {QStringLiteral("http://127.0.0.1/b"), {}, 0},
                                                   {QStringLiteral("http://127.0.0.1/c"), {}, 0}}));
    }
    QProcessEnvironment environment() const {
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        return extra;
    }
    // The number of rows in the serving Ferry, or -1 when the call fails, so that a missing answer
    // is not taken for an empty queue. A blocking call will do here, because the Ferry asked is
    // another process.
    int rowCount() {
        const QDBusMessage reply =
            bus.connection().call(QDBusMessage::createMethodCall(
                                      AutomationNames::kService, AutomationNames::kDocumentPath,
                                      AutomationNames::kQueueInterface, QStringLiteral("RowCount")),
                                  QDBus::Block, 10000);
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toInt() : -1;
    }

    PrivateSessionBus bus;
    QTemporaryDir state;
};

}  // namespace

TEST_F(SimultaneousStartTest, ExactlyOneServesAndTheOtherHandsOverAndEnds) {
    // The rounds share one bus and one state folder, so each later round also starts from the
    // queue as the Ferry before it left it.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto first = std::make_unique<FerryProcess>(QStringLiteral(FERRY_BINARY), QStringList(),
                                                    environment());
        auto second = std::make_unique<FerryProcess>(QStringLiteral(FERRY_BINARY), QStringList(),
                                                     environment());
        const auto ended = [](FerryProcess& ferry) {
            return ferry.process().state() == QProcess::NotRunning;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended(*first) || ended(*second); }, 60000));
        // If both had ended, gone would be the first and serving the second, and the assertion
        // that serving still runs would then stop the test.
        FerryProcess& gone = ended(*first) ? *first : *second;
        FerryProcess& serving = ended(*first) ? *second : *first;
        EXPECT_EQ(gone.process().exitCode(), 0)
            << gone.process().readAllStandardError().constData();
        ASSERT_FALSE(ended(serving));
        // Three rows mean that the saved queue was loaded once. Six would mean that the second
        // start had added its rows to those of the first.
        EXPECT_EQ(rowCount(), 3) << "the rows of the saved queue, once";
        ::kill(pid_t(serving.process().processId()), SIGTERM);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended(serving); }, 20000));
        EXPECT_EQ(serving.process().exitCode(), 0);
        first.reset();
        second.reset();
        // The next round must not begin while the bus still knows the old service, or both new
        // programs could take it for a running Ferry and hand over to it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !bus.connection().interface()->isServiceRegistered(
                    AutomationNames::kService);
            },
            20000));
    }
}

// The answer is laid ready before the start, as the question comes up while the test waits. After
// Yes both addresses have a download window, and the queue shows only the row it had before.
TEST_F(SingleInstanceTest, AQueueFileOpenedWhileFerryRunsIsAddedThereAndDownloadedAfterYes) {
    answerer.answerMessages({Modal::IdYes});
    EXPECT_EQ(openInSecondFerry(queueFile), 0) << output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !answerer.messages.empty(); }));
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text,
              QStringLiteral("Download the 2 addresses of saved.fq now?"));
    // The style holds more than the buttons, so the mask picks out their part before it is
    // compared.
    EXPECT_EQ(answerer.messages[0].style & Modal::MbButtonMask, Modal::MbYesNo);
    EXPECT_EQ(started(), (QStringList{QStringLiteral("http://127.0.0.1/one"),
                                      QStringLiteral("http://127.0.0.1/two")}));
    EXPECT_EQ(addresses(), QStringList{QStringLiteral("http://127.0.0.1/there-before")});
}

// After No the two rows are still added, behind the row that was there, and no download window
// opens.
TEST_F(SingleInstanceTest, AfterNoTheRowsWaitInTheQueue) {
    answerer.answerMessages({Modal::IdNo});
    EXPECT_EQ(openInSecondFerry(queueFile), 0) << output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !answerer.messages.empty(); }));
    EXPECT_TRUE(windows.windows.empty());
    EXPECT_EQ(addresses(), (QStringList{QStringLiteral("http://127.0.0.1/there-before"),
                                        QStringLiteral("http://127.0.0.1/one"),
                                        QStringLiteral("http://127.0.0.1/two")}));
}

TEST_F(SingleInstanceTest, AFileThatCannotBeOpenedEndsTheSecondFerryWithTheCause) {
    const QString missing = dir.filePath(QStringLiteral("absent.fq"));
    EXPECT_NE(openInSecondFerry(missing), 0);
    EXPECT_TRUE(output.contains(missing)) << output.toStdString();
    // Gives a request that might have reached this Ferry the chance to be handled, so that the
    // empty list of messages means something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_EQ(app.queueView()->rowCount(), 1);
}

TEST_F(SingleInstanceTest, TheRunningFerryRefusesARelativePathOrAFolder) {
    // A client of its own, as any client is: the queue's interface answers from its own thread,
    // which a call looped back inside one connection cannot wait for.
    const QString client = QStringLiteral("file-client");
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, client);
    // A relative path would be looked up from the working folder of the running Ferry, which need
    // not be that of the caller. The second path is absolute but names a folder. Both must come
    // back as the same named error and leave the queue with its one row.
    for (const QString& path : {QStringLiteral("saved.fq"), dir.path()}) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            AutomationNames::kService, AutomationNames::kDocumentPath,
            AutomationNames::kQueueInterface, QStringLiteral("OpenQueueFile"));
        call << path;
        QDBusPendingCall pending = bus.asyncCall(call);
        ASSERT_TRUE(waitUntil([&] { return pending.isFinished(); }));
        EXPECT_TRUE(pending.isError()) << path.toStdString();
        EXPECT_EQ(pending.error().name(), AutomationNames::kCannotOpenError);
    }
    EXPECT_EQ(app.queueView()->rowCount(), 1);
    QDBusConnection::disconnectFromBus(client);
}
