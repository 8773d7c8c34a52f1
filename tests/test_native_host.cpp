/*
 * Tests the native messaging host from its parts up to the whole program: framing over pipes,
 * request parsing and the caller check run in this process, then the built host binary is driven
 * through its standard input and output. Messages travel as a four-byte length followed by JSON;
 * frame() builds them and HostProcess::reply() takes them apart. The host talks over a session bus
 * either to a Ferry living in this process, which needs its events served while a reply is
 * awaited, or to a separate Ferry process. Tests of the second kind end leftover Ferrys before
 * their private bus goes.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <csignal>
#include <cstring>
#include <thread>

#include "app/AutomationNames.h"
#include "app/BrowserExtensionIds.h"
#include "gui/app/CDownloadApp.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueModel.h"
#include "host/CallerOrigin.h"
#include "host/HostRequest.h"
#include "host/NativeMessageChannel.h"
#include "queue/IntakeCheck.h"
#include "tests/support/FerryProcess.h"
#include "tests/support/InProcessFerry.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/WaitUntil.h"

namespace {

// The length is written in the machine's own byte order, as native messaging expects. It is a
// separate argument so that a test can announce more than it sends: frame("{", 10) promises ten
// bytes and carries one.
QByteArray frame(const QByteArray& body, quint32 length) {
    QByteArray bytes(reinterpret_cast<const char*>(&length), sizeof length);
    return bytes + body;
}
QByteArray frame(const QByteArray& body) { return frame(body, quint32(body.size())); }

// Both ends of a pipe, closed when the object goes.
struct Pipe {
    // EXPECT is used because ASSERT returns from the function, which GoogleTest does not support
    // in a constructor.
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        closeWrite();
        if (fds[0] >= 0) ::close(fds[0]);
    }
    // A blocking write of more than the pipe holds waits for a reader, so large frames must be put
    // from another thread than the one that reads.
    void put(const QByteArray& bytes) {
        ASSERT_EQ(::write(fds[1], bytes.constData(), bytes.size()), bytes.size());
    }
    // Closing the write end is what lets the reader see the end of input. Setting -1 keeps the
    // destructor from closing the same number again, which by then could belong to another
    // descriptor.
    void closeWrite() {
        if (fds[1] >= 0) ::close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

// Reads until end of file or an error. The write end has to be closed first, otherwise read()
// would block once the pipe is empty.
QByteArray drain(int fd) {
    QByteArray all;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, got);
    return all;
}

}  // namespace

TEST(NativeMessageChannel, ReadsFramesSkipsOverlongOnesUnheldAndTellsAnEndInsideAFrame) {
    Pipe in;
    Pipe out;
    NativeMessageChannel channel(in.fds[0], out.fds[1]);
    // Written from a thread of its own: the overlong frame is more than a pipe holds.
    std::thread writer([&] {
        in.put(frame(R"({"type":"ping"})"));
        in.put(frame(QByteArray(2 * 1024 * 1024, 'x')));
        in.put(frame(QByteArray()));
        in.put(frame("{", 10));
        in.closeWrite();
    });
    NativeMessageChannel::Frame first = channel.read();
    EXPECT_EQ(first.status, NativeMessageChannel::Status::Message);
    EXPECT_EQ(first.body, R"({"type":"ping"})");
    // The announced length is reported although no body is held. The empty frame read next shows
    // that the 2 MiB were passed over and not taken for a new header.
    NativeMessageChannel::Frame overlong = channel.read();
    EXPECT_EQ(overlong.status, NativeMessageChannel::Status::TooLong);
    EXPECT_EQ(overlong.length, 2u * 1024 * 1024);
    EXPECT_TRUE(overlong.body.isEmpty());
    // A length of zero is a message with an empty body, not the end of the input.
    NativeMessageChannel::Frame empty = channel.read();
    EXPECT_EQ(empty.status, NativeMessageChannel::Status::Message);
    EXPECT_TRUE(empty.body.isEmpty());
    // Ten bytes were announced and one came before the pipe closed, so the end falls inside a
    // frame and is Broken instead of Closed.
    EXPECT_EQ(channel.read().status, NativeMessageChannel::Status::Broken);
    // A std::thread that is still joinable when destroyed terminates the program, so the join must
    // come before the test ends.
    writer.join();

    EXPECT_TRUE(channel.write(R"({"type":"pong"})"));
    // One byte over the limit is refused whole: the drain below finds just the pong frame, with no
    // part of this one.
    EXPECT_FALSE(channel.write(QByteArray(NativeMessageChannel::kMaxMessage + 1, ' ')));
    out.closeWrite();
    EXPECT_EQ(drain(out.fds[0]), frame(R"({"type":"pong"})"));
}

TEST(NativeMessageChannel, APipeClosedBetweenFramesIsAnOrderlyEnd) {
    Pipe in;
    // No output descriptor is needed, as this test only reads. The input ends before the first
    // byte of a header, which sets Closed apart from Broken.
    NativeMessageChannel channel(in.fds[0], -1);
    in.closeWrite();
    EXPECT_EQ(channel.read().status, NativeMessageChannel::Status::Closed);
}

TEST(HostRequest, ChecksEveryFieldAndNamesTheCause) {
    struct Case {
        const char* json;
        bool ok;
        const char* errorPart;
    };
    // The table pins down which departures are tolerated: a null comment passes, a comment of
    // another type does not. The urls field must be an array with at least one entry, and a single
    // bad entry refuses the message even when the others are good.
    const Case cases[] = {
        {R"({"type":"ping"})", true, ""},
        {R"({"type":"add","urls":["http://a/1","ftp://b/2"]})", true, ""},
        {R"({"type":"add","urls":["http://a/1"],"comment":null,"start":false})", true, ""},
        {R"({broken)", false, "not valid JSON"},
        {R"(["type","ping"])", false, "not a JSON object"},
        {R"({"type":"remove"})", false, "Unknown message type \"remove\""},
        {R"({"urls":["http://a/1"]})", false, "Unknown message type"},
        {R"({"type":"add"})", false, "\"urls\""},
        {R"({"type":"add","urls":[]})", false, "\"urls\""},
        {R"({"type":"add","urls":"http://a/1"})", false, "\"urls\""},
        {R"({"type":"add","urls":[7]})", false, "(not a string)"},
        {R"({"type":"add","urls":["http://a/1","no url here"]})", false, "\"no url here\""},
        {R"({"type":"add","urls":["http://a/1"],"comment":3})", false, "\"comment\""},
        {R"({"type":"add","urls":["http://a/1"],"referrer":[]})", false, "\"referrer\""},
        {R"({"type":"add","urls":["http://a/1"],"start":"yes"})", false, "\"start\""},
    };
    for (const Case& c : cases) {
        HostRequest request;
        QString error;
        EXPECT_EQ(HostRequest::parse(c.json, request, error), c.ok) << c.json;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorPart)))
            << c.json << " gave " << error.toStdString();
    }
}

TEST(HostRequest, TheReferringPageIsTheCommentWhenNoneIsSent) {
    HostRequest request;
    QString error;
    ASSERT_TRUE(HostRequest::parse(
        R"({"type":"add","urls":["http://a/1"],"referrer":"http://page/","start":true})", request,
        error));
    EXPECT_EQ(request.type, HostRequest::Type::Add);
    EXPECT_EQ(request.comment, QStringLiteral("http://page/"));
    EXPECT_TRUE(request.start);
    // The same request object is parsed into again. An explicit comment wins over the referring
    // page, and start, true from the first message, must fall back to false because this message
    // does not mention it.
    ASSERT_TRUE(HostRequest::parse(
        R"({"type":"add","urls":["http://a/1"],"referrer":"http://page/","comment":"mine"})",
        request, error));
    EXPECT_EQ(request.comment, QStringLiteral("mine"));
    EXPECT_FALSE(request.start);
    // A very long address is quoted shortened in the error.
    const QByteArray longText = "{\"type\":\"add\",\"urls\":[\"" + QByteArray(5000, 'y') + "\"]}";
    EXPECT_FALSE(HostRequest::parse(longText, request, error));
    EXPECT_LT(error.size(), 300);
}

TEST(HostRequest, AnAddressOrCommentThatFerryWouldRefuseRefusesTheWholeAdd) {
    // One byte above the limit, placed in turn in an address, a comment and a referrer. The
    // referrer is held to the same limit since it becomes the comment when none is sent. In the
    // first case a good address stands beside the bad one and does not save the message.
    const QByteArray tooLong(IntakeCheck::kMaxBytes + 1, 'a');
    const QByteArray cases[] = {
        R"({"type":"add","urls":["http://a/1","http://a/)" + tooLong + R"("]})",
        R"({"type":"add","urls":["http://a/1"],"comment":")" + tooLong + R"("})",
        R"({"type":"add","urls":["http://a/1"],"referrer":")" + tooLong + R"("})",
    };
    for (const QByteArray& json : cases) {
        HostRequest request;
        QString error;
        EXPECT_FALSE(HostRequest::parse(json, request, error));
        EXPECT_TRUE(error.contains(QString::number(IntakeCheck::kMaxBytes)))
            << error.left(300).toStdString();
        EXPECT_LT(error.size(), 300);
    }
}

// The host applies Ferry's own intake check: spaces of the path encoded, a space in the host
// and every direction mark refused.
TEST(HostRequest, SpacesAreEncodedAndDirectionMarksRefusedAsFerryDoes) {
    HostRequest request;
    QString error;
    ASSERT_TRUE(
        HostRequest::parse(R"({"type":"add","urls":["http://h/has space.bin"]})", request, error))
        << error.toStdString();
    // The request holds the encoded address, not the text as it was sent.
    EXPECT_EQ(request.urls, QStringList({"http://h/has%20space.bin"}));
    EXPECT_FALSE(HostRequest::parse(R"({"type":"add","urls":["http://h st/a"]})", request, error));
    EXPECT_TRUE(error.contains(QStringLiteral("space"))) << error.toStdString();
    // The backslashes are doubled so that the JSON carries the escape and the parser turns it into
    // the real character. The list covers U+200E to U+200F, U+202A to U+202E and U+2066 to U+2069.
    for (const char* mark : {"\\u200e", "\\u200f", "\\u202a", "\\u202b", "\\u202c", "\\u202d",
                             "\\u202e", "\\u2066", "\\u2067", "\\u2068", "\\u2069"}) {
        const QByteArray json =
            QByteArray(R"({"type":"add","urls":["http://h/a)") + mark + R"(b.exe"]})";
        EXPECT_FALSE(HostRequest::parse(json, request, error)) << json.constData();
        // The error spells the mark out as a code point, so the text shown is not itself reordered
        // by it.
        EXPECT_TRUE(error.contains(QStringLiteral("[U+"))) << error.toStdString();
    }
}

TEST(CallerOrigin, ServesOnlyFerrysOwnExtension) {
    const QString manifestPath =
        QStringLiteral("/usr/lib/mozilla/native-messaging-hosts/org.ferry.ferry.json");
    struct Case {
        QStringList arguments;
        bool allowed;
    };
    // Chromium passes the calling origin as the first argument, while Firefox passes the manifest
    // path and then the extension id. Each value must match exactly and stand in its own place:
    // one extra letter on the origin, or the Gecko id without a path ahead of it, is refused, as
    // is an empty argument list.
    const Case cases[] = {
        {{BrowserExtensionIds::kChromiumOrigin}, true},
        {{manifestPath, BrowserExtensionIds::kGeckoId}, true},
        {{QStringLiteral("chrome-extension://aaaabbbbccccddddeeeeffffgggghhhh/")}, false},
        {{BrowserExtensionIds::kChromiumOrigin + QStringLiteral("x")}, false},
        {{manifestPath, QStringLiteral("other@example.org")}, false},
        {{BrowserExtensionIds::kGeckoId}, false},
        {{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallerOrigin::isOwnExtension(c.arguments), c.allowed)
            << c.arguments.join(u' ').toStdString();
}

namespace {

// The host program started as Chromium starts it for Ferry's extension, and its replies.
class HostProcess {
public:
    explicit HostProcess(const QString& caller = BrowserExtensionIds::kChromiumOrigin)
        : m_host(QStringLiteral(FERRY_NATIVE_HOST_BINARY), {caller}) {}

    // QProcess buffers what is written and sends it as events are handled, so the bytes mostly
    // leave while reply() waits.
    void send(const QByteArray& bytes) { m_host.process().write(bytes); }
    // The next reply, read while this process keeps serving its own events (a Ferry in this
    // process answers the host's calls); an empty object when none came.
    QJsonObject reply() {
        QProcess& host = m_host.process();
        // Output may arrive in pieces, so it is gathered until the four length bytes and the whole
        // body are there. A host that has ended also stops the wait, as nothing more can come.
        const bool complete = waitUntil([&] {
            m_pending += host.readAllStandardOutput();
            if (m_pending.size() < 4) return host.state() == QProcess::NotRunning;
            quint32 length = 0;
            std::memcpy(&length, m_pending.constData(), 4);
            return m_pending.size() >= qsizetype(4 + length) ||
                   host.state() == QProcess::NotRunning;
        });
        // An ended host can satisfy the wait with less than a header. If it ended inside a body,
        // mid() returns what there is, the JSON does not parse and the result is again an empty
        // object.
        if (!complete || m_pending.size() < 4) return {};
        quint32 length = 0;
        std::memcpy(&length, m_pending.constData(), 4);
        const QByteArray body = m_pending.mid(4, length);
        // Bytes beyond this frame stay in m_pending, since one read can bring the start of the
        // next reply as well.
        m_pending.remove(0, 4 + length);
        return QJsonDocument::fromJson(body).object();
    }
    QProcess& process() { return m_host.process(); }
    // What came after the last reply: must stay empty, standard output carries frames only.
    QByteArray rest() { return m_pending + m_host.process().readAllStandardOutput(); }

private:
    FerryProcess m_host;
    QByteArray m_pending;
};

// A referrer is put in and no comment, so the rows that arrive carry the page address as their
// comment.
QString addMessage(const QStringList& urls, bool start = false) {
    QJsonObject message{{QStringLiteral("type"), QStringLiteral("add")},
                        {QStringLiteral("urls"), QJsonArray::fromStringList(urls)},
                        {QStringLiteral("referrer"), QStringLiteral("http://127.0.0.1/page.html")},
                        {QStringLiteral("start"), start}};
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QByteArray addFrame(const QStringList& urls, bool start = false) {
    return frame(addMessage(urls, start).toUtf8());
}

// A Ferry with its window in this process, on a session bus of the test's own.
class HostWithFerryTest : public InProcessFerry {
protected:
    QString comment(int row) const { return app.queueView()->model()->row(row).comment; }
};

}  // namespace

TEST_F(HostWithFerryTest, FramesGiveRepliesAndTheRowsArriveInTheRunningFerry) {
    HostProcess host;
    host.send(frame(R"({"type":"ping"})"));
    const QJsonObject pong = host.reply();
    EXPECT_EQ(pong.value(QStringLiteral("type")).toString(), QStringLiteral("pong"));
    EXPECT_EQ(pong.value(QStringLiteral("version")).toString(), QStringLiteral(FERRY_VERSION));

    const QStringList urls{QStringLiteral("http://127.0.0.1/a.zip"),
                           QStringLiteral("ftp://127.0.0.1/b.iso")};
    host.send(addFrame(urls));
    const QJsonObject added = host.reply();
    EXPECT_EQ(added.value(QStringLiteral("type")).toString(), QStringLiteral("added"))
        << added.value("error").toString().toStdString();
    EXPECT_EQ(added.value(QStringLiteral("count")).toInt(), 2);
    EXPECT_EQ(app.queueView()->rowCount(), 2);
    EXPECT_EQ(addresses(), urls);
    // The page address sent as referrer has become the row's comment on its way through the host.
    EXPECT_EQ(comment(0), QStringLiteral("http://127.0.0.1/page.html"));
    // Without start the addresses are only queued: no download window opens and no question is
    // asked.
    EXPECT_TRUE(windows.windows.empty());
    EXPECT_TRUE(answerer.messages.empty());
    // Closing the host's input is its signal to finish. It must leave with code 0 and must not
    // have written anything after the last reply, because stray output would be read as a frame
    // header.
    host.process().closeWriteChannel();
    ASSERT_TRUE(host.process().waitForFinished(10000));
    EXPECT_EQ(host.process().exitCode(), 0);
    EXPECT_TRUE(host.rest().isEmpty());
}

TEST_F(HostWithFerryTest, BadInputGetsAnErrorReplyAndTheHostKeepsServing) {
    HostProcess host;
    struct Case {
        QByteArray bytes;
        const char* errorPart;
    };
    const Case cases[] = {
        {frame(QByteArray(2 * 1024 * 1024, ' ')), "longer than"},
        {frame("{\"type\":\"add\",\"urls\":["), "not valid JSON"},
        {addFrame({QStringLiteral("http://127.0.0.1/ok"), QStringLiteral("not a url")}),
         "not a url"},
        {frame(R"({"type":"delete"})"), "Unknown message type"},
    };
    // One host process takes all cases in turn. The ping after each shows that it still runs and
    // that the stream is in step: the 2 MiB body, for example, must have been consumed for the
    // next header to be found.
    for (const Case& c : cases) {
        host.send(c.bytes);
        const QJsonObject reply = host.reply();
        EXPECT_EQ(reply.value(QStringLiteral("type")).toString(), QStringLiteral("error"))
            << c.errorPart;
        EXPECT_TRUE(reply.value(QStringLiteral("error"))
                        .toString()
                        .contains(QString::fromUtf8(c.errorPart)))
            << reply.value(QStringLiteral("error")).toString().toStdString();
        host.send(frame(R"({"type":"ping"})"));
        EXPECT_EQ(host.reply().value(QStringLiteral("type")).toString(), QStringLiteral("pong"))
            << c.errorPart;
    }
    EXPECT_EQ(app.queueView()->rowCount(), 0);  // the batch with a bad address added nothing
    EXPECT_EQ(host.process().state(), QProcess::Running);
}

TEST_F(HostWithFerryTest, StartDownloadsTheAddressesAtOnceWithoutTheQuestion) {
    // A row already waiting in the queue shows that start applies to the addresses sent and not to
    // the whole queue; it must still be there, alone, at the end.
    app.queueView()->AddRow(QStringLiteral("http://127.0.0.1/waiting"), QString(), QString());
    HostProcess host;
    const QStringList urls{QStringLiteral("http://127.0.0.1/now1"),
                           QStringLiteral("http://127.0.0.1/now2")};
    host.send(addFrame(urls, true));
    const QJsonObject reply = host.reply();
    EXPECT_EQ(reply.value(QStringLiteral("type")).toString(), QStringLiteral("added"));
    EXPECT_TRUE(reply.value(QStringLiteral("started")).toBool());
    EXPECT_TRUE(answerer.messages.empty());
    QStringList started;
    // Addresses are gathered from all windows and sorted, so the check does not depend on the
    // order in which the windows opened. urls is written in sorted order to match.
    for (const auto& window : windows.windows) started += window.urls;
    started.sort();
    EXPECT_EQ(started, urls);
    EXPECT_EQ(addresses(), QStringList{QStringLiteral("http://127.0.0.1/waiting")});
}

TEST_F(HostWithFerryTest, AnotherExtensionIsRefusedAndNothingIsAdded) {
    // The origin has the form Chromium uses but another id. The host answers with an error reply
    // instead of just ending, so the caller learns the cause.
    HostProcess host(QStringLiteral("chrome-extension://aaaabbbbccccddddeeeeffffgggghhhh/"));
    host.send(addFrame({QStringLiteral("http://127.0.0.1/a.zip")}));
    const QJsonObject reply = host.reply();
    EXPECT_EQ(reply.value(QStringLiteral("type")).toString(), QStringLiteral("error"));
    EXPECT_TRUE(reply.value(QStringLiteral("error"))
                    .toString()
                    .contains(QStringLiteral("own browser extension")));
    EXPECT_EQ(app.queueView()->rowCount(), 0);
}

namespace {

// Blocks for up to ten seconds. A failed call comes back as an error message, so callers get a
// QDBusMessage in either case.
QDBusMessage callQueue(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(AutomationNames::kService, AutomationNames::kDocumentPath,
                                       AutomationNames::kQueueInterface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

// Ends every Ferry on this test's bus and waits until each is gone. The host starts Ferry
// detached, so it is no child of ours; one left running would outlive the test and keep the
// suite's output open.
void endFerrysOnTheBus() {
    // The address is taken from the environment when this runs, so it must run while the variable
    // still names the test's bus. Matching on it as well as on the program spares a Ferry that
    // belongs to another session.
    const QByteArray bus = "DBUS_SESSION_BUS_ADDRESS=" + qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // The exe link in /proc names the resolved file, so the configured path is made canonical too;
    // a path through a symbolic link would otherwise match no process.
    const QString program = QFileInfo(QStringLiteral(FERRY_BINARY)).canonicalFilePath();
    QList<pid_t> ended;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        // /proc also holds directories that are not processes. Names that are not numbers are
        // skipped, and so is this test itself.
        bool isNumber = false;
        const pid_t pid = pid_t(entry.toInt(&isNumber));
        if (!isNumber || pid == ::getpid()) continue;
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (exe != program) continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environment.open(QIODevice::ReadOnly)) continue;
        // Entries in environ are separated by zero bytes. Splitting there and comparing whole
        // entries keeps a longer address that merely begins the same from matching.
        if (!environment.readAll().split('\0').contains(bus)) continue;
        if (::kill(pid, SIGTERM) == 0) ended << pid;
    }
    for (const pid_t pid : ended) {
        // Signal 0 is not delivered and only tells whether the process exists. All were sent
        // SIGTERM before the first wait, so they shut down side by side; one that outlasts its
        // wait is killed.
        if (!waitUntil([pid] { return ::kill(pid, 0) != 0; })) ::kill(pid, SIGKILL);
    }
}

// Ends the Ferrys on the test's bus when the test ends, however it ends.
struct FerrysOnTheBusEnd {
    ~FerrysOnTheBusEnd() { endFerrysOnTheBus(); }
};

}  // namespace

TEST(NativeHost, WithNoFerryRunningAnAddStartsOneAndTheRowsArrive) {
    PrivateSessionBus bus;
    // Declared after bus, so it is destroyed before it and the Ferrys are ended while the bus
    // object still exists. The host is declared later and is gone by then. Being a destructor, it
    // also runs when an ASSERT leaves the test early.
    const FerrysOnTheBusEnd ending;
    ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
    // Makes sure the name has no owner on the fresh bus, so the rows counted below can only be in
    // a Ferry started because of the add.
    ASSERT_FALSE(QDBusConnection::sessionBus()
                     .interface()
                     ->isServiceRegistered(AutomationNames::kService)
                     .value());
    HostProcess host;
    host.send(addFrame(
        {QStringLiteral("http://127.0.0.1/first"), QStringLiteral("http://127.0.0.1/second")}));
    const QJsonObject reply = host.reply();
    EXPECT_EQ(reply.value(QStringLiteral("type")).toString(), QStringLiteral("added"))
        << reply.value(QStringLiteral("error")).toString().toStdString();
    // The Ferry is a separate process here, so its rows are counted over the bus. Asking straight
    // after the reply also checks that the rows are in place by the time the host says "added". An
    // error message yields no number 2, so a failed call fails the test.
    const QDBusMessage count = callQueue(QStringLiteral("RowCount"));
    EXPECT_EQ(count.arguments().value(0).toInt(), 2);
}

TEST(NativeHost, AFerryRunningOnlyAsAnAutomationServiceIsNamedAsTheCauseAndKeepsRunning) {
    PrivateSessionBus bus;
    const FerrysOnTheBusEnd ending;
    ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
    FerryProcess ferry(QStringLiteral(FERRY_BINARY), {QStringLiteral("--automation")});
    // The host must find this Ferry's name on the bus. Sending earlier could let it see no Ferry
    // at all, which is the case of the test above.
    ASSERT_TRUE(waitUntil([] {
        return QDBusConnection::sessionBus()
            .interface()
            ->isServiceRegistered(AutomationNames::kService)
            .value();
    }));
    HostProcess host;
    host.send(addFrame({QStringLiteral("http://127.0.0.1/served")}));
    const QJsonObject reply = host.reply();
    EXPECT_EQ(reply.value(QStringLiteral("type")).toString(), QStringLiteral("error"));
    EXPECT_TRUE(reply.value(QStringLiteral("error"))
                    .toString()
                    .contains(QStringLiteral("automation service")))
        << reply.value(QStringLiteral("error")).toString().toStdString();
    host.process().closeWriteChannel();
    ASSERT_TRUE(host.process().waitForFinished(10000));
    // The host has already exited. The pause gives a Ferry that was told to quit, or that reacts
    // to the host leaving, time to end before its state is checked.
    QThread::msleep(300);
    EXPECT_EQ(ferry.process().state(), QProcess::Running);
}
