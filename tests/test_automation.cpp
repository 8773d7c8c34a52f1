#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "app/AutomationNames.h"
#include "gui/app/CDownloadApp.h"
#include "app/CommandLine.h"
#include "tests/support/FerryProcess.h"
#include "tests/support/MemoryProfile.h"

namespace {

bool haveSessionBus() { return QDBusConnection::sessionBus().isConnected(); }

bool waitForService(const QString& name, bool present = true, int timeoutMs = 10000) {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (bus->isServiceRegistered(name).value() == present) return true;
        QThread::msleep(50);
    }
    return false;
}

QDBusMessage callQueue(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(AutomationNames::kService, AutomationNames::kDocumentPath,
                                                       AutomationNames::kQueueInterface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

}  // namespace

TEST(CommandLine, AutomationSwitchesAndAdd) {
    const auto parse = [](QStringList args) { return CommandLine::parse(QStringList{"ferry"} + args); };
    for (const char* spelling : {"--embedding", "-embedding", "--automation", "-automation"})
        EXPECT_TRUE(CommandLine::isServerOnly(parse({spelling}))) << spelling;
    EXPECT_FALSE(CommandLine::isServerOnly(parse({})));
    EXPECT_EQ(parse({"--add", "http://a/1", "ftp://b/2"}).addUrls, (QStringList{"http://a/1", "ftp://b/2"}));
    EXPECT_FALSE(parse({"--add"}).error.isEmpty());
}

// A client's document downloads like a normal start's: the settings are read at start-up.
TEST(Automation, ServerOnlyStartHasNoWindowButReadsTheSettings) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    MemoryProfile profile;
    profile.set(QStringLiteral("Connection"), QStringLiteral("Retries"), QStringLiteral("3"));
    profile.set(QStringLiteral("Downloads"), QStringLiteral("DownloadDir"), QStringLiteral("/srv/got/"));
    CDownloadApp app(profile);
    CommandLineInfo commandLine;
    commandLine.automation = true;
    ASSERT_TRUE(app.InitInstance(commandLine));
    EXPECT_EQ(app.mainFrame(), nullptr);
    EXPECT_EQ(app.settings().snapshot().m_nRetries, 3);
    EXPECT_EQ(app.settings().snapshot().m_strDownloadDir, QStringLiteral("/srv/got/"));
    EXPECT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        AutomationNames::instanceService(QCoreApplication::applicationPid())));
}

TEST(Automation, ClientsAddRowsToTheRunningProgramAndRefusedUrlsGetAnError) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    FerryProcess ferry(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    ASSERT_TRUE(waitForService(AutomationNames::kService));

    QDBusMessage create = QDBusMessage::createMethodCall(AutomationNames::kService, AutomationNames::kApplicationPath,
                                                         AutomationNames::kApplicationInterface,
                                                         QStringLiteral("CreateDocument"));
    const QDBusReply<QDBusObjectPath> document = QDBusConnection::sessionBus().call(create, QDBus::Block, 10000);
    ASSERT_TRUE(document.isValid()) << qPrintable(document.error().message());
    EXPECT_EQ(document.value().path(), AutomationNames::kDocumentPath);

    EXPECT_EQ(callQueue(QStringLiteral("AddUrl"), {QStringLiteral("http://127.0.0.1/a.zip"), QStringLiteral("mine")}).type(),
              QDBusMessage::ReplyMessage);
    const QDBusMessage refused = callQueue(QStringLiteral("AddUrl"), {QStringLiteral("no url here"), QString()});
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), AutomationNames::kInvalidUrlError);

    // `ferry --add` reaches the same queue.
    FerryProcess add(QStringLiteral(FERRY_BINARY), {QStringLiteral("--add"), QStringLiteral("ftp://127.0.0.1/b.iso")});
    ASSERT_TRUE(add.process().waitForFinished(20000));
    EXPECT_EQ(add.process().exitCode(), 0);

    const QDBusMessage count = callQueue(QStringLiteral("RowCount"), {});
    ASSERT_EQ(count.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(count.arguments().value(0).toInt(), 2);
}

TEST(Automation, ASecondInstanceRunsBesideTheFirst) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    FerryProcess first(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    ASSERT_TRUE(waitForService(AutomationNames::kService));
    FerryProcess second(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    ASSERT_TRUE(waitForService(AutomationNames::instanceService(second.process().processId())));
    EXPECT_EQ(second.process().state(), QProcess::Running);
}

TEST(Automation, WithoutASessionBusTheSwitchEndsWithAMessage) {
    QProcessEnvironment noBus;
    noBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    FerryProcess ferry(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")}, noBus);
    ASSERT_TRUE(ferry.process().waitForFinished(20000));
    EXPECT_NE(ferry.process().exitCode(), 0);
    EXPECT_TRUE(ferry.process().readAllStandardError().contains("session bus"));
}
