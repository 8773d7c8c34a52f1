#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/AutomationNames.h"
#include "gui/app/CDownloadApp.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueModel.h"
#include "tests/support/FerryProcess.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"

namespace {

constexpr int kSkipped = 77;  // the driver's exit code when Chromium cannot start here

QString chromium() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}

}  // namespace

// A real headless Chromium with the unpacked extension and the host manifest that
// `ferry --install-browser-integration` wrote in its own user-data folder: "Download with Ferry" on
// a local page's link puts the link's address in the queue of the Ferry running in this process,
// reached over a session bus of the test's own.
TEST(ChromiumEndToEnd, DownloadWithFerryOnALinkPutsItsAddressInTheQueue) {
    const QString browser = chromium();
    if (browser.isEmpty())
        GTEST_SKIP()
            << "Chromium is not installed (Debian package chromium): end-to-end test skipped";
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
    ScriptedAnswerer answerer;
    RecordingWindowFactory windows;
    MemoryProfile profile;
    CDownloadApp app(profile);
    ASSERT_TRUE(app.InitInstance(CommandLineInfo()));
    ASSERT_TRUE(QDBusConnection::sessionBus()
                    .interface()
                    ->isServiceRegistered(AutomationNames::kService)
                    .value());

    // The host manifest as Ferry writes it for a user; Chromium's user-data folder is the one
    // it wrote into.
    QTemporaryDir work;
    QProcessEnvironment integration;
    integration.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home")));
    integration.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    FerryProcess install(QStringLiteral(FERRY_BINARY),
                         {QStringLiteral("--install-browser-integration")}, integration);
    ASSERT_TRUE(install.process().waitForFinished(20000));
    ASSERT_EQ(install.process().exitCode(), 0)
        << install.process().readAllStandardError().constData();

    QProcess driver;
    driver.start(QStringLiteral("python3"),
                 {QStringLiteral(FERRY_SOURCE_DIR "/tests/browser/chromium_e2e.py"), browser,
                  QStringLiteral(FERRY_SOURCE_DIR "/browser/extension"),
                  work.filePath(QStringLiteral("config/chromium")), work.path()});
    ASSERT_TRUE(driver.waitForStarted(10000));
    // This process's Ferry answers the host while the browser runs: serve events meanwhile.
    const QDeadlineTimer deadline(180000);
    while (driver.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        driver.waitForFinished(20);
    }
    if (driver.state() != QProcess::NotRunning) {
        driver.kill();
        driver.waitForFinished();
        FAIL() << "the browser run did not end";
    }
    const QString errors = QString::fromLocal8Bit(driver.readAllStandardError());
    if (driver.exitCode() == kSkipped) GTEST_SKIP() << errors.toStdString();
    ASSERT_EQ(driver.exitCode(), 0) << errors.toStdString();

    const QList<QByteArray> lines = driver.readAllStandardOutput().trimmed().split('\n');
    const QJsonObject outcome = QJsonDocument::fromJson(lines.last()).object();
    const QJsonObject reply = outcome.value(QStringLiteral("reply")).toObject();
    EXPECT_EQ(reply.value(QStringLiteral("type")).toString(), QStringLiteral("added"))
        << reply.value(QStringLiteral("error")).toString().toStdString();
    const QString link = outcome.value(QStringLiteral("link")).toString();
    EXPECT_EQ(link, QStringLiteral("http://127.0.0.1:9/pub/ferry-e2e.iso"));
    ASSERT_EQ(app.queueView()->rowCount(), 1);
    EXPECT_EQ(app.queueView()->model()->row(0).url, link);
    EXPECT_EQ(app.queueView()->model()->row(0).comment, QStringLiteral("Files"));
    EXPECT_TRUE(windows.windows.empty());
}
