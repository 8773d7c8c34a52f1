/*
 * Runs one Ferry inside the test process and starts a second one as a real process with a path
 * argument, both on a private session bus. The second one is judged by its exit code and stderr,
 * the first by its messages, opened windows and queue rows. The last test leaves out the second
 * process and sends the bus call itself, to reach the checks made on the receiving side.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QTemporaryDir>

#include "app/AutomationNames.h"
#include "gui/app/CDownloadApp.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueModel.h"
#include "queue/QueueFileWriter.h"
#include "tests/support/FerryProcess.h"
#include "tests/support/InProcessFerry.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/WaitUntil.h"

namespace {

// A Ferry with its window in this process, on a session bus of the test's own, and a saved
// queue file of two rows; `ferry FILE` started beside it is the second instance.
class SingleInstanceTest : public InProcessFerry {
protected:
    void SetUp() override {
        InProcessFerry::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would use an app that may not have started.
        if (HasFatalFailure()) return;
        // This row shows whether later rows are added behind it or replace it, and whether a Yes
        // starts only the file's addresses.
        app.queueView()->AddRow(QStringLiteral("http://127.0.0.1/there-before"), QString(),
                                QString());
        queueFile = dir.filePath(QStringLiteral("saved.fq"));
        // The destructor closes the file when SetUp returns, so the rows are flushed before
        // another process reads them.
        QFile file(queueFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(
            QueueFileWriter::write(file, {{QStringLiteral("http://127.0.0.1/one"), QString(), 0},
                                          {QStringLiteral("http://127.0.0.1/two"), QString(), 0}}));
    }

    // Runs the second Ferry to its end while this one serves the bus; its exit code.
    int openInSecondFerry(const QString& path) {
        FerryProcess second(QStringLiteral(FERRY_BINARY), {path});
        QProcess& process = second.process();
        // ASSERT cannot be used in a function that returns a value, so a timeout is recorded and
        // the function goes on.
        EXPECT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }))
            << "the second Ferry kept running";
        output = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitCode();
    }
    // Sorted, so that the comparison does not depend on the order in which the windows opened.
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

TEST_F(SingleInstanceTest, AQueueFileOpenedWhileFerryRunsIsAddedThereAndDownloadedAfterYes) {
    answerer.answerMessages({Modal::IdYes});
    EXPECT_EQ(openInSecondFerry(queueFile), 0) << output.toStdString();
    // The end of the second process does not prove that the question has been shown here, so it is
    // waited for separately.
    ASSERT_TRUE(waitUntil([&] { return !answerer.messages.empty(); }));
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text,
              QStringLiteral("Download the 2 addresses of saved.fq now?"));
    EXPECT_EQ(answerer.messages[0].style & Modal::MbButtonMask, Modal::MbYesNo);
    EXPECT_EQ(started(), (QStringList{QStringLiteral("http://127.0.0.1/one"),
                                      QStringLiteral("http://127.0.0.1/two")}));
    EXPECT_EQ(addresses(), QStringList{QStringLiteral("http://127.0.0.1/there-before")});
}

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
    // Handles events still pending here, so that a question raised by mistake would be recorded
    // before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_EQ(app.queueView()->rowCount(), 1);
}

TEST_F(SingleInstanceTest, TheRunningFerryRefusesARelativePathOrAFolder) {
    // A client of its own, as any client is: the queue's interface answers from its own thread,
    // which a call looped back inside one connection cannot wait for.
    const QString client = QStringLiteral("file-client");
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, client);
    // A file named saved.fq does exist in the test's folder, and the folder's own path is
    // absolute.
    for (const QString& path : {QStringLiteral("saved.fq"), dir.path()}) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            AutomationNames::kService, AutomationNames::kDocumentPath,
            AutomationNames::kQueueInterface, QStringLiteral("OpenQueueFile"));
        call << path;
        QDBusPendingCall pending = bus.asyncCall(call);
        ASSERT_TRUE(waitUntil([&] { return pending.isFinished(); }));
        EXPECT_TRUE(pending.isError()) << path.toStdString();
        // The name is compared too, because a wrong service or method name would also give an
        // error.
        EXPECT_EQ(pending.error().name(), AutomationNames::kCannotOpenError);
    }
    EXPECT_EQ(app.queueView()->rowCount(), 1);
    QDBusConnection::disconnectFromBus(client);
}
