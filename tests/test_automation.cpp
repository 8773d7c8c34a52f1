/*
 * Checks the command line's automation switches and the D-Bus service that Ferry offers. Apart
 * from one test that builds the app in this process, the bus tests start the real program with
 * --automation, wait for its service name, and then send it blocking calls. CreateDocument on the
 * application object goes before the calls to the queue object, and what arrived is read back
 * through RowCount, a file on disk or the process's exit. The tests share one session bus and one
 * service name, so two of them running at once on the same bus would reach each other's Ferry.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "app/AutomationNames.h"
#include "app/CommandLine.h"
#include "gui/app/CDownloadApp.h"
#include "tests/support/FerryProcess.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/NginxServer.h"

namespace {

bool haveSessionBus() { return QDBusConnection::sessionBus().isConnected(); }

// Looks every 50 ms, so the default limit allows 200 looks; time spent in the bus calls themselves
// is not counted. It sleeps and needs no event loop. Call it after haveSessionBus(), because a
// connection that failed has no bus interface to ask.
bool waitForService(const QString& name, bool present = true, int timeoutMs = 10000) {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (bus->isServiceRegistered(name).value() == present) return true;
        QThread::msleep(50);
    }
    return false;
}

// The D-Bus types come from the variants: a QString travels as a string, a QStringList as an array
// of strings, so the list must match the method's signature. A refusal or a timeout after 10 s
// comes back as an ErrorMessage, not as an exception, so callers look at type().
QDBusMessage callQueue(const QString& method, const QVariantList& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(AutomationNames::kService, AutomationNames::kDocumentPath,
                                       AutomationNames::kQueueInterface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

// Does the same for methods without arguments on the application object, which has its own path
// and interface.
QDBusMessage callApplication(const QString& method) {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(AutomationNames::kService, AutomationNames::kApplicationPath,
                                       AutomationNames::kApplicationInterface, method);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

}  // namespace

TEST(CommandLine, AutomationSwitchesAndAdd) {
    // The program name goes first, as in argv, so the tests list just what a user would type after
    // it.
    const auto parse = [](QStringList args) {
        return CommandLine::parse(QStringList{"ferry"} + args);
    };
    for (const char* spelling : {"--embedding", "-embedding", "--automation", "-automation"})
        EXPECT_TRUE(CommandLine::isServerOnly(parse({spelling}))) << spelling;
    EXPECT_FALSE(CommandLine::isServerOnly(parse({})));
    // One --add takes all the addresses that follow it, in their order.
    EXPECT_EQ(parse({"--add", "http://a/1", "ftp://b/2"}).addUrls,
              (QStringList{"http://a/1", "ftp://b/2"}));
    // The switch without an address is a mistake, not an empty request.
    EXPECT_FALSE(parse({"--add"}).error.isEmpty());
    // A server-only start and --add exclude each other, and the message has to name --add.
    for (const char* spelling : {"--automation", "--embedding"})
        EXPECT_TRUE(parse({spelling, "--add", "http://a/1"}).error.contains("--add")) << spelling;
}

// The real program without a display: a command-line mistake starts nothing, so it says nothing
// of the offscreen platform, and the reason names the cause, not the addresses.
TEST(CommandLine, MistakesSayTheirCauseAndNothingOfADisplay) {
    QTemporaryDir home;
    // Starts from the real environment and takes the display variables out, so the run has no
    // display even on a developer's desktop. The home, config and state folders move into a
    // temporary folder, which keeps the user's own Ferry files out of the test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    // The texts looked for below are English. In another language the two checks that a text is
    // absent would pass without proving anything.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    const struct {
        QStringList arguments;
        // A piece of text that standard error must contain.
        const char* cause;
    } cases[] = {{{"--no-such-option"}, "no-such-option"},
                 {{"--automation", "--add", "http://example.test/a"}, "--automation"}};
    for (const auto& c : cases) {
        QProcess ferry;
        ferry.setProcessEnvironment(environment);
        ferry.start(QStringLiteral(FERRY_BINARY), c.arguments);
        ASSERT_TRUE(ferry.waitForFinished(30000)) << c.cause;
        const QString errors = QString::fromLocal8Bit(ferry.readAllStandardError());
        EXPECT_EQ(ferry.exitCode(), 2) << c.cause;
        EXPECT_TRUE(errors.contains(QString::fromLatin1(c.cause))) << errors.toStdString();
        EXPECT_FALSE(errors.contains(QStringLiteral("offscreen"))) << errors.toStdString();
        // The address in the second case is well formed, so the message must blame the combination
        // of switches and not the address.
        EXPECT_FALSE(errors.contains(QStringLiteral("Not an address"))) << errors.toStdString();
    }
}

// A client's document downloads like a normal start's: the settings are read at start-up.
TEST(Automation, ServerOnlyStartHasNoWindowButReadsTheSettings) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    MemoryProfile profile;
    // The values go in before InitInstance, which is where the settings are read. The profile
    // holds text, so "3" must come out as the number 3.
    profile.set(QStringLiteral("Connection"), QStringLiteral("Retries"), QStringLiteral("3"));
    profile.set(QStringLiteral("Downloads"), QStringLiteral("DownloadDir"),
                QStringLiteral("/srv/got/"));
    CDownloadApp app(profile);
    CommandLineInfo commandLine;
    commandLine.automation = true;
    ASSERT_TRUE(app.InitInstance(commandLine));
    EXPECT_EQ(app.mainFrame(), nullptr);
    EXPECT_EQ(app.settings().snapshot().m_nRetries, 3);
    EXPECT_EQ(app.settings().snapshot().m_strDownloadDir, QStringLiteral("/srv/got/"));
    // The app lives in this process, so its instance name is built from the test's own process id.
    EXPECT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        AutomationNames::instanceService(QCoreApplication::applicationPid())));
}

TEST(Automation, ClientsAddRowsToTheRunningProgramAndRefusedUrlsGetAnError) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    FerryProcess ferry(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    ASSERT_TRUE(waitForService(AutomationNames::kService));

    QDBusMessage create = QDBusMessage::createMethodCall(
        AutomationNames::kService, AutomationNames::kApplicationPath,
        AutomationNames::kApplicationInterface, QStringLiteral("CreateDocument"));
    // The typed reply is invalid for an error and also for an answer that holds something other
    // than an object path, so isValid() checks both.
    const QDBusReply<QDBusObjectPath> document =
        QDBusConnection::sessionBus().call(create, QDBus::Block, 10000);
    ASSERT_TRUE(document.isValid()) << qPrintable(document.error().message());
    EXPECT_EQ(document.value().path(), AutomationNames::kDocumentPath);

    EXPECT_EQ(callQueue(QStringLiteral("AddUrl"),
                        {QStringLiteral("http://127.0.0.1/a.zip"), QStringLiteral("mine")})
                  .type(),
              QDBusMessage::ReplyMessage);
    // A refused address must come back as a D-Bus error with its own name, which lets a client
    // tell it from a failed call.
    const QDBusMessage refused =
        callQueue(QStringLiteral("AddUrl"), {QStringLiteral("no url here"), QString()});
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(refused.errorName(), AutomationNames::kInvalidUrlError);

    // `ferry --add` reaches the same queue.
    FerryProcess add(QStringLiteral(FERRY_BINARY),
                     {QStringLiteral("--add"), QStringLiteral("ftp://127.0.0.1/b.iso")});
    ASSERT_TRUE(add.process().waitForFinished(20000));
    EXPECT_EQ(add.process().exitCode(), 0);

    const QDBusMessage count = callQueue(QStringLiteral("RowCount"), {});
    ASSERT_EQ(count.type(), QDBusMessage::ReplyMessage);
    // One row from AddUrl and one from the second process; the refused text has left none.
    EXPECT_EQ(count.arguments().value(0).toInt(), 2);
}

// A server-only Ferry lives while a client holds its document: Release lets it go even though
// the client stays on the bus.
TEST(Automation, AReleasedDocumentLetsTheServerEnd) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    FerryProcess ferry(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    ASSERT_TRUE(waitForService(AutomationNames::kService));
    ASSERT_EQ(callApplication(QStringLiteral("CreateDocument")).type(), QDBusMessage::ReplyMessage);
    // The wait is meant to run out: false after one second means the process is still there.
    EXPECT_FALSE(ferry.process().waitForFinished(1000)) << "ended while the document was held";

    // This test's bus connection stays open throughout, so the end of the process must come from
    // the release and not from a client that vanished.
    ASSERT_EQ(callApplication(QStringLiteral("Release")).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(ferry.process().waitForFinished(10000)) << "still running after the release";
}

// The real program in automation mode: a client's document downloads into the profile's
// folder, with the profile's settings.
TEST(Automation, AClientsDocumentDownloadsWithTheProfilesSettings) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    NginxServer nginx;
    nginx.addFile(QStringLiteral("auto.bin"), QByteArray(5000, 'z'));
    QTemporaryDir config;
    QTemporaryDir downloads;
    // Ferry looks for ferry/ferry.conf below XDG_CONFIG_HOME, so the subfolder has to exist before
    // the file can be created.
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("ferry")));
    QFile profile(config.filePath(QStringLiteral("ferry/ferry.conf")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    // Set once open() has created the file and before any setting is written into it.
    profile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    profile.write(
        "[Downloads]\nDownloadDir=" + downloads.path().toUtf8() +
        "/\nPlaySound=0\n[Connection]\nUseProxy=0\nRetries=0\n[Preferences]\nNotifications=0\n");
    // Closing flushes the buffered text; a Ferry started earlier could read an empty or partial
    // profile.
    profile.close();

    // The rest of the environment is kept because it may hold the address of the session bus,
    // where both processes have to meet.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess ferry;
    ferry.setProcessEnvironment(environment);
    ferry.start(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    ASSERT_TRUE(ferry.waitForStarted());
    ASSERT_TRUE(waitForService(AutomationNames::kService));
    QDBusMessage create = QDBusMessage::createMethodCall(
        AutomationNames::kService, AutomationNames::kApplicationPath,
        AutomationNames::kApplicationInterface, QStringLiteral("CreateDocument"));
    ASSERT_TRUE(
        QDBusReply<QDBusObjectPath>(QDBusConnection::sessionBus().call(create, QDBus::Block, 10000))
            .isValid());
    const QDBusMessage started =
        callQueue(QStringLiteral("DownloadUrls"),
                  {QStringList{nginx.url(QStringLiteral("/auto.bin"))}, QString()});
    EXPECT_EQ(started.type(), QDBusMessage::ReplyMessage) << qPrintable(started.errorMessage());
    const QString fetched = downloads.filePath(QStringLiteral("auto.bin"));
    // The reply to DownloadUrls is not taken as the end of the download, so the file's size is
    // polled for up to 20 s. A missing file has size 0, and a new QFileInfo in each round avoids a
    // cached size.
    for (int waited = 0; waited < 20000 && QFileInfo(fetched).size() != 5000; waited += 50)
        QThread::msleep(50);
    EXPECT_EQ(QFileInfo(fetched).size(), 5000);
    // Asks the process to end, forces it after 5 s, and then waits once more so that a killed
    // process is gone before its QProcess is destroyed.
    ferry.terminate();
    if (!ferry.waitForFinished(5000)) ferry.kill();
    ferry.waitForFinished();
}

namespace {

// A Ferry run as the automation service with its queue opened.
bool createDocument() {
    QDBusMessage create = QDBusMessage::createMethodCall(
        AutomationNames::kService, AutomationNames::kApplicationPath,
        AutomationNames::kApplicationInterface, QStringLiteral("CreateDocument"));
    return QDBusConnection::sessionBus().call(create, QDBus::Block, 10000).type() ==
           QDBusMessage::ReplyMessage;
}

// The reply's type is not checked. An answer without a number reads as 0, so an expected count
// above 0 also shows that the call succeeded.
int rowCount() { return callQueue(QStringLiteral("RowCount"), {}).arguments().value(0).toInt(); }

}  // namespace

TEST(Automation, AddUrlsAddsTheTakenAddressesAndNamesEachRefusedOne) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    FerryProcess ferry(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    ASSERT_TRUE(waitForService(AutomationNames::kService));
    ASSERT_TRUE(createDocument());

    // 17 characters of prefix and 65536 letters make 65553, a well-formed address that is refused
    // for its length alone.
    const QString tooLong = QStringLiteral("http://127.0.0.1/") + QString(64 * 1024, u'a');
    const QStringList urls = {QStringLiteral("http://127.0.0.1/1"),
                              QStringLiteral("not an address"), tooLong,
                              QStringLiteral("http://127.0.0.1/2")};
    const QDBusMessage reply =
        callQueue(QStringLiteral("AddUrls"), {urls, QStringLiteral("batch")});
    // The call answers with an error although two of the four addresses are added: a client must
    // not send the whole list again.
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), AutomationNames::kInvalidUrlError);
    const QStringList lines = reply.errorMessage().split(u'\n');
    // One line for each refused address, in the order they were given.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("not an address")));
    // The long address is named by its length, 65553, in place of its text.
    EXPECT_TRUE(lines[1].contains(QString::number(tooLong.size())));
    EXPECT_LT(reply.errorMessage().size(), 1000);  // the long text is not sent back
    EXPECT_EQ(rowCount(), 2);

    // One character more than 64 * 1024. The address beside it is fine, so the error comes from
    // the comment.
    const QString longComment(64 * 1024 + 1, u'c');
    EXPECT_EQ(
        callQueue(QStringLiteral("AddUrl"), {QStringLiteral("http://127.0.0.1/3"), longComment})
            .type(),
        QDBusMessage::ErrorMessage);
    EXPECT_EQ(callQueue(QStringLiteral("AddUrls"),
                        {QStringList{QStringLiteral("http://127.0.0.1/4")}, QString()})
                  .type(),
              QDBusMessage::ReplyMessage);
    // The two rows from the first batch and the address ending in /4; the one with the long
    // comment was not added.
    EXPECT_EQ(rowCount(), 3);
}

// The bus gives up on an answer after 25 s unless told otherwise; `--add` waits longer for a
// Ferry that is stopped, and adds its address exactly once.
TEST(Automation, AddWaitsForABusyFerryAndReportsOneThatLeaves) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    FerryProcess ferry(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    ASSERT_TRUE(waitForService(AutomationNames::kService));
    ASSERT_TRUE(createDocument());
    const qint64 pid = ferry.process().processId();

    // A stopped process keeps its bus connection and its service name, so a call to it is
    // delivered but stays unanswered.
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    FerryProcess add(QStringLiteral(FERRY_BINARY),
                     {QStringLiteral("--add"), QStringLiteral("http://127.0.0.1/busy.iso")});
    // 27 s lies past the bus's usual 25 s, so a client that kept the default limit would have
    // given up by now.
    EXPECT_FALSE(add.process().waitForFinished(27000));  // still waiting, not refused
    ASSERT_EQ(::kill(pid_t(pid), SIGCONT), 0);
    ASSERT_TRUE(add.process().waitForFinished(20000));
    EXPECT_EQ(add.process().exitCode(), 0) << add.process().readAllStandardError().constData();
    // Exactly one row shows that the waiting client did not send its address a second time.
    EXPECT_EQ(rowCount(), 1);

    // Stopped again, so that the next call is sure to be unanswered when the process is killed.
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    FerryProcess lost(QStringLiteral(FERRY_BINARY),
                      {QStringLiteral("--add"), QStringLiteral("http://127.0.0.1/lost.iso")});
    // Gives the client a second to send its call before its partner disappears.
    EXPECT_FALSE(lost.process().waitForFinished(1000));
    // SIGKILL also ends a stopped process. The bus then drops its name, and the client has to
    // report that instead of waiting on.
    ferry.process().kill();
    ASSERT_TRUE(lost.process().waitForFinished(20000));
    EXPECT_NE(lost.process().exitCode(), 0);
    EXPECT_TRUE(lost.process().readAllStandardError().contains("closed before it answered"));
}

TEST(Automation, ASecondInstanceRunsBesideTheFirst) {
    if (!haveSessionBus()) GTEST_SKIP() << "no session bus";
    FerryProcess first(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    ASSERT_TRUE(waitForService(AutomationNames::kService));
    FerryProcess second(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    // The general service name is already there from the first instance and says nothing about the
    // second, so the wait is for the name that holds the second one's process id.
    ASSERT_TRUE(waitForService(AutomationNames::instanceService(second.process().processId())));
    EXPECT_EQ(second.process().state(), QProcess::Running);
}

TEST(Automation, WithoutASessionBusTheSwitchEndsWithAMessage) {
    QProcessEnvironment noBus;
    // No socket exists at this path, so connecting fails. The test needs no real bus and therefore
    // has no skip.
    noBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                 QStringLiteral("unix:path=/nonexistent/bus"));
    FerryProcess ferry(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")}, noBus);
    ASSERT_TRUE(ferry.process().waitForFinished(20000));
    EXPECT_NE(ferry.process().exitCode(), 0);
    EXPECT_TRUE(ferry.process().readAllStandardError().contains("session bus"));
}
