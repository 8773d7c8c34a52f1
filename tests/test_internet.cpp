/*
 * Drives InternetSession and InternetFile end to end against servers on the local machine: nginx,
 * an FTP server, a proxy and a scripted HTTP server whose HttpBehaviour sets how a reply goes
 * wrong. A test publishes known bytes, opens them through a session with OpenURL, then reads,
 * seeks, aborts or closes and compares what arrived with a prefix or the whole of the source.
 * Failures show in two ways: an open gives no file and fills in a reason, while a read on an open
 * file throws InternetError. The fixture clears the proxy variables around every test, because
 * libcurl would otherwise pick up the machine's own settings.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <memory>
#include <thread>

#include "platform/InternetFile.h"
#include "platform/InternetSession.h"
#include "platform/WorkerThreads.h"
#include "res/NetStrings.h"
#include "tests/support/FtpServer.h"
#include "tests/support/NginxServer.h"
#include "tests/support/ProxyServer.h"
#include "tests/support/TestHttpServer.h"

namespace {

// The fixed seed makes every call give the same sequence, one generator step per byte, so a
// shorter result is a prefix of a longer one and a failure can be repeated. The array may start
// uninitialized because the loop writes every byte.
QByteArray patternedBytes(qsizetype size) {
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (qsizetype i = 0; i < size; ++i) data[i] = char(generator.generate() & 0xff);
    return data;
}

// Reads the rest of the file in the caller's 1024-byte blocks.
QByteArray readAll(InternetFile& file) {
    // A count of 0 is the end of the data and stops the loop. An InternetError is not caught here,
    // so a transfer that breaks fails the calling test instead of passing as a short file.
    QByteArray data;
    char block[1024];
    while (const qint64 count = file.Read(block, sizeof block)) data.append(block, count);
    return data;
}

// Reads until the file raises; returns what arrived before, with `raised` telling whether it did.
QByteArray readUntilError(InternetFile& file, bool& raised, QString& reason) {
    // The bytes are gathered outside the try block, so those appended before the throw survive it
    // and the caller can compare them with the source. A transfer that ends normally leaves
    // `raised` false and `reason` as it was.
    QByteArray data;
    char block[1024];
    raised = false;
    try {
        while (const qint64 count = file.Read(block, sizeof block)) data.append(block, count);
    } catch (const InternetError& error) {
        raised = true;
        reason = QString::fromStdString(error.what());
    }
    return data;
}

// Leaves `access` at its default, which is not the fixed proxy: libcurl then looks in the
// environment, and that is direct only because the fixture has emptied it. Tests shorten the
// receive time-out to make a stall fail soon, or lengthen it so that something else must end the
// wait.
InternetSessionOptions directOptions(qint64 receiveTimeoutMs = 5000) {
    InternetSessionOptions options;
    options.connectTimeoutMs = 5000;
    options.receiveTimeoutMs = receiveTimeoutMs;
    return options;
}

// `useLogin` is what turns the login on, not a non-empty name; a test further down logs in with an
// empty user name.
InternetSessionOptions loginOptions(const QString& user, const QString& password) {
    InternetSessionOptions options = directOptions();
    options.useLogin = true;
    options.userName = user;
    options.password = password;
    return options;
}

// The proxy variables of the environment, cleared for a test and put back after it.
class ProxyEnvironment {
public:
    // Each value is saved before its variable is removed. The separate `set` flag is needed
    // because qgetenv gives an empty array both for an unset variable and for one set to nothing.
    ProxyEnvironment() {
        for (const char* name : kNames) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
    }
    // Also undoes what the test itself has put into these variables, such as its own http_proxy or
    // CURL_CA_BUNDLE. A variable that was unset before is removed again, not left behind empty.
    ~ProxyEnvironment() {
        for (const auto& [name, value, set] : m_saved) set ? qputenv(name, value) : qunsetenv(name);
    }

private:
    // Both spellings are listed because variable names are case-sensitive on Unix systems. A test
    // that sets a variable missing from this list would leak it into the tests that run after it
    // in the same process.
    static constexpr const char* kNames[] = {
        "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ftp_proxy",     "FTP_PROXY",
        "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY",    "CURL_CA_BUNDLE"};
    struct Saved {
        // Points at a literal from kNames, which lives as long as the program, so no copy is
        // needed.
        const char* name;
        QByteArray value;
        bool set;
    };
    QList<Saved> m_saved;
};

class InternetTest : public ::testing::Test {
protected:
    // Built before the test body runs and destroyed after it, so the sessions and files local to a
    // body are gone before the environment is put back.
    ProxyEnvironment environment;
};

}  // namespace

TEST_F(InternetTest, ReadsNginxFileByteExactWithItsLengthAndOurAgent) {
    NginxServer nginx;
    const QByteArray data = patternedBytes(3 * 1024 * 1024 + 17);  // larger than the receive buffer
    nginx.addFile("big.bin", data);
    InternetSession session(directOptions());
    QString error;
    auto file = session.OpenURL(nginx.url("/big.bin"), &error);
    ASSERT_TRUE(file) << error.toStdString();
    EXPECT_EQ(file->statusCode(), 200);
    // Starts at a value no file can have, so the comparison below also shows that
    // QueryContentLength wrote its result: here 3 * 1048576 + 17 = 3145745.
    qint64 length = -1;
    ASSERT_TRUE(file->QueryContentLength(length));
    EXPECT_EQ(length, data.size());
    EXPECT_EQ(readAll(*file), data);
    // The null buffer is allowed here because nothing is left to copy; a read that tried to
    // deliver bytes would write through it.
    EXPECT_EQ(file->Read(nullptr, 1024), 0);  // the end stays the end
    // The user agent is checked in the server's log, which shows what was really sent.
    EXPECT_TRUE(nginx.accessLog().contains("Ferry/" FERRY_VERSION))
        << nginx.accessLog().toStdString();
}

// Reads in place and copying reads take turns; together they give every byte once, in order,
// across the ring's wrap, its pauses and the end of the data.
TEST_F(InternetTest, ReadingInPlaceGivesTheSameBytesAsCopying) {
    NginxServer nginx;
    const QByteArray data = patternedBytes(5 * 1024 * 1024 + 333);
    nginx.addFile("big.bin", data);
    InternetSession session(directOptions());
    auto file = session.OpenURL(nginx.url("/big.bin"));
    ASSERT_TRUE(file);
    // The size goes by turn % 4 and the kind of read by turn % 3, so the pattern repeats after 12
    // turns and every size meets both neighbours. Turn 0 reads up to kLargestRead in place, turn 1
    // up to 7 bytes, turn 2 copies a block, turn 3 reads 1 byte in place.
    const qint64 inPlaceSizes[] = {InternetFile::kLargestRead, 7, 100000, 1};
    QByteArray received;
    char block[1024];
    for (int turn = 0;; ++turn) {
        const char* at = nullptr;
        const qint64 count =
            turn % 3 == 2 ? file->Read(block, sizeof block)
                          : file->ReadInPlace(at, inPlaceSizes[turn % std::size(inPlaceSizes)]);
        if (count == 0) break;
        // A read may give fewer bytes than asked for but never more; only 0 means the end.
        ASSERT_LE(count, turn % 3 == 2 ? qint64(sizeof block)
                                       : inPlaceSizes[turn % std::size(inPlaceSizes)]);
        // The bytes are copied out before the next turn reads again, so nothing here relies on
        // `at` staying valid across reads.
        received.append(turn % 3 == 2 ? block : at, count);
    }
    EXPECT_EQ(received.size(), data.size());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both arrays of over 5 MB when they
    // differ.
    EXPECT_TRUE(received == data);
    // Points somewhere real at first, so the null check below proves that a read at the end resets
    // the pointer.
    const char* at = block;
    EXPECT_EQ(file->ReadInPlace(at, 1024), 0);  // the end stays the end
    EXPECT_EQ(at, nullptr);
}

TEST_F(InternetTest, ErrorStatusOpensAndItsPageIsData) {
    TestHttpServer server;
    HttpBehaviour missing;
    // An HTTP error status is not a failed open: the caller gets a file, has to look at
    // statusCode() itself and can read the server's page like any other data.
    missing.status = 404;
    missing.body = "<html>Not Found here</html>";
    server.set("/gone", missing);
    InternetSession session(directOptions());
    auto file = session.OpenURL(server.url("/gone"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->statusCode(), 404);
    EXPECT_EQ(readAll(*file), missing.body);
}

TEST_F(InternetTest, ContentLengthOnlyWhenAnnouncedAsANumber) {
    struct Case {
        HttpBehaviour::Length length;
        QByteArray literal;
        // `opens` tells whether OpenURL gives a file, `known` whether that file can name its
        // length. For a refused open `known` is never looked at.
        bool opens;
        bool known;
    } cases[] = {
        {HttpBehaviour::Length::Auto, {}, true, true},
        {HttpBehaviour::Length::None, {}, true, false},
        // libcurl refuses a reply whose length cannot be framed: the open fails with a reason.
        {HttpBehaviour::Length::Literal, "-5", false, false},
        {HttpBehaviour::Length::Literal, "abc", false, false},
    };
    TestHttpServer server;
    InternetSession session(directOptions());
    int index = 0;
    for (const Case& c : cases) {
        HttpBehaviour behaviour;
        behaviour.body = "twelve bytes";
        behaviour.length = c.length;
        behaviour.literalLength = c.literal;
        // A path of its own for each case keeps the behaviours apart on the one server: /length-0,
        // /length-1 and so on.
        const QString path = QStringLiteral("/length-%1").arg(index++);
        server.set(path, behaviour);
        QString error;
        auto file = session.OpenURL(server.url(path), &error);
        ASSERT_EQ(bool(file), c.opens) << c.literal.constData();
        if (!file) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        qint64 length = -1;
        // Without an announced length the query returns false, and the value it leaves in `length`
        // is not relied on. With one, it must be the 12 bytes of the body.
        EXPECT_EQ(file->QueryContentLength(length), c.known) << path.toStdString();
        if (c.known) {
            EXPECT_EQ(length, 12);
        }
        // The body must arrive whole in both cases that open, so a missing length may not cut it
        // short or make its end look like an error.
        EXPECT_EQ(readAll(*file), behaviour.body);
    }
}

TEST_F(InternetTest, FtpWithLoginReadsByteExact) {
    FtpServer ftp;
    const QByteArray data = patternedBytes(200000);
    ftp.addFile("file.bin", data);
    InternetSession session(loginOptions(ftp.user(), ftp.password()));
    QString error;
    auto file = session.OpenURL(ftp.url("/file.bin"), &error);
    ASSERT_TRUE(file) << error.toStdString();
    // FTP has no HTTP status, so 0 stands for none, and the length counts as unknown even though
    // the file opened and reads to its end. Callers must not take either for a failure.
    EXPECT_EQ(file->statusCode(), 0);
    qint64 length = -1;
    EXPECT_FALSE(file->QueryContentLength(length));
    EXPECT_EQ(readAll(*file), data);
}

TEST_F(InternetTest, FailedOpensGiveNoFileAndAReason) {
    FtpServer ftp;
    ftp.addFile("there.bin", "x");
    // This server's authority is not announced through CURL_CA_BUNDLE, which the fixture has
    // cleared, so its certificate has to be refused.
    NginxServer tls(NginxServer::Tls::On);
    tls.addFile("a.bin", "secret");
    // The port is asked for but nothing is started on it, which gives an address that refuses
    // connections.
    const quint16 closedPort = ServerProcess::freePort();
    struct Case {
        const char* name;
        QString url;
        QString password;
    } cases[] = {
        {"refused connection", QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort),
         ftp.password()},
        {"FTP file missing", ftp.url("/missing.bin"), ftp.password()},
        {"FTP login refused", ftp.url("/there.bin"), QStringLiteral("wrong")},
        {"scheme not allowed", QStringLiteral("file:///ferry-test/absent.bin"), ftp.password()},
        {"certificate not trusted", tls.url("/a.bin"), ftp.password()},
    };
    for (const Case& c : cases) {
        // A new session for each case, since the login belongs to the session's options and one
        // case needs a wrong password.
        InternetSession session(loginOptions(ftp.user(), c.password));
        QString error;
        EXPECT_FALSE(session.OpenURL(c.url, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        // The reason is text for the caller to show or log, so the FTP password must not turn up
        // in it, not even by way of an address or a server's reply.
        EXPECT_FALSE(error.contains(ftp.password())) << c.name;
    }
}

TEST_F(InternetTest, HttpsWithTrustedTestAuthority) {
    NginxServer nginx(NginxServer::Tls::On);
    const QByteArray data = patternedBytes(100000);
    nginx.addFile("s.bin", data);
    // Set before the sessions are made, so that they find the test authority; the fixture puts the
    // old value back afterwards.
    qputenv("CURL_CA_BUNDLE", nginx.caFile().toLocal8Bit());
    // The certificate has to match the host as written in the address, so the numeric form and the
    // name are both tried.
    for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
        InternetSession session(directOptions());
        QString error;
        auto file = session.OpenURL(nginx.url("/s.bin", host), &error);
        ASSERT_TRUE(file) << error.toStdString();
        qint64 length = -1;
        EXPECT_TRUE(file->QueryContentLength(length));
        EXPECT_EQ(length, data.size());
        EXPECT_EQ(readAll(*file), data);
    }
}

TEST_F(InternetTest, ProxiesCarryHttpAndTunnelHttps) {
    ProxyServer proxy;
    NginxServer plain;
    NginxServer tls(NginxServer::Tls::On);
    const QByteArray data = patternedBytes(50000);
    plain.addFile("p.bin", data);
    tls.addFile("t.bin", data);
    qputenv("CURL_CA_BUNDLE", tls.caFile().toLocal8Bit());

    // One session with a fixed proxy serves both addresses, so the choice between forwarding and
    // tunnelling is made for each open by its scheme.
    InternetSessionOptions options = directOptions();
    options.access = InternetSessionOptions::Access::Proxy;
    options.proxy = proxy.address();
    InternetSession session(options);
    for (const QString& url : {plain.url("/p.bin"), tls.url("/t.bin")}) {
        QString error;
        auto file = session.OpenURL(url, &error);
        ASSERT_TRUE(file) << url.toStdString() << ": " << error.toStdString();
        qint64 length = -1;
        EXPECT_TRUE(file->QueryContentLength(length)) << url.toStdString();
        EXPECT_EQ(readAll(*file), data) << url.toStdString();
    }
    // A plain request shows its path to the proxy. For HTTPS the proxy sees only a CONNECT to the
    // host, as the path travels encrypted inside the tunnel.
    EXPECT_TRUE(proxy.log().contains("/p.bin")) << proxy.log().toStdString();
    EXPECT_TRUE(proxy.log().contains("CONNECT")) << proxy.log().toStdString();

    // The system's settings: libcurl takes the proxy from the environment.
    qputenv("http_proxy", ("http://" + proxy.address()).toUtf8());
    InternetSession preconfig(directOptions());
    // The query makes this request recognisable: /p.bin alone is already in the log from the loop
    // above and would prove nothing. nginx ignores the query for a static file and sends the same
    // bytes.
    auto file = preconfig.OpenURL(plain.url("/p.bin?through-environment"));
    ASSERT_TRUE(file);
    EXPECT_EQ(readAll(*file), data);
    EXPECT_TRUE(proxy.log().contains("through-environment")) << proxy.log().toStdString();
}

TEST_F(InternetTest, SeekResumesExactlyOnNginxAndFtp) {
    NginxServer nginx;
    FtpServer ftp;
    const QByteArray data = patternedBytes(300000);
    nginx.addFile("r.bin", data);
    ftp.addFile("r.bin", data);
    // The login is for the FTP server; nginx asks for none, so one session can serve both
    // addresses.
    InternetSession session(loginOptions(ftp.user(), ftp.password()));
    for (const QString& url : {nginx.url("/r.bin"), ftp.url("/r.bin")}) {
        auto file = session.OpenURL(url);
        ASSERT_TRUE(file) << url.toStdString();
        // Seek comes before any read and moves the start of the data: what follows are the last
        // 300000 - 123457 = 176543 bytes, with none repeated or skipped.
        EXPECT_TRUE(file->Seek(123457)) << url.toStdString();
        EXPECT_EQ(readAll(*file), data.mid(123457)) << url.toStdString();
    }
    // Status 206 shows that nginx sent only the part asked for. Without this check, a seek that
    // fetched the whole file and threw away its start would pass too.
    EXPECT_TRUE(nginx.accessLog().contains("\" 206 ")) << nginx.accessLog().toStdString();
}

TEST_F(InternetTest, FailedSeekGivesTheDataFromZero) {
    const QByteArray data = patternedBytes(5000);
    struct Case {
        const char* name;
        // How the server treats a Range header. In the case at offset 5000 it honours ranges, but
        // the body has exactly 5000 bytes, so no byte is left to send.
        HttpBehaviour::Ranges ranges;
        qint64 offset;
        bool requestsAgain;  // the wrong reply is dropped and the file asked for without a range
    } cases[] = {
        {"range ignored", HttpBehaviour::Ranges::Ignore, 1000, false},
        {"wrong start", HttpBehaviour::Ranges::WrongStart, 1000, true},
        {"not satisfiable", HttpBehaviour::Ranges::Unsatisfiable, 1000, true},
        {"offset at the end", HttpBehaviour::Ranges::Honour, 5000, true},
        {"part short of the end", HttpBehaviour::Ranges::ShortEnd, 1000, true},
        {"rest of a longer file", HttpBehaviour::Ranges::OtherTotal, 1000, true},
    };
    for (const Case& c : cases) {
        // A fresh server for each case starts the request list at zero, which the counts below
        // depend on.
        TestHttpServer server;
        HttpBehaviour behaviour;
        behaviour.body = data;
        behaviour.ranges = c.ranges;
        server.set("/f", behaviour);
        InternetSession session(directOptions());
        auto file = session.OpenURL(server.url("/f"));
        ASSERT_TRUE(file) << c.name;
        // False from Seek is no error: the file stays usable and its data starts at 0, so a caller
        // that had part of the file must discard it and begin again.
        EXPECT_FALSE(file->Seek(c.offset)) << c.name;
        EXPECT_EQ(readAll(*file), data) << c.name;
        const QList<HttpRequestRecord> requests = server.requests();
        // The open is request 0 and the seek's range request is 1. If the server ignored the
        // range, that reply is already the whole file and is used, which makes 2 requests; any
        // other unusable reply costs a third.
        ASSERT_EQ(requests.size(), c.requestsAgain ? 3 : 2) << c.name;
        EXPECT_EQ(requests[1].headers.value("range"), QStringLiteral("bytes=%1-").arg(c.offset))
            << c.name;
        // Where a third request was made it must carry no range. In the "range ignored" case the
        // last request is the range request itself, so the second half of the condition lets it
        // pass.
        EXPECT_FALSE(requests.last().headers.contains("range") && c.requestsAgain) << c.name;
    }
}

TEST_F(InternetTest, SeekWithoutAnnouncedLengthKeepsTheDataFromZero) {
    TestHttpServer server;
    HttpBehaviour behaviour;
    behaviour.body = patternedBytes(3000);
    behaviour.length = HttpBehaviour::Length::None;
    server.set("/n", behaviour);
    InternetSession session(directOptions());
    auto file = session.OpenURL(server.url("/n"));
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->Seek(100));  // nothing shows that the file is still the one resumed
    EXPECT_EQ(readAll(*file), behaviour.body);
    // Seek gives up before asking the server anything: the only request is the open, and its
    // transfer goes on to deliver the body.
    EXPECT_EQ(server.requests().size(), 1);
}

// Early, and late in a big transfer that receives on a thread of its own.
TEST_F(InternetTest, BrokenTransfersRaiseAfterTheBytesThatArrived) {
    // Lies 1 MiB past the point where a transfer gets its own receiving thread, and the data goes
    // on for another 1 MiB, so the late faults strike in mid-body with that thread at work.
    const qint64 late = InternetFile::kReceiveAloneAfter + 1024 * 1024;
    const QByteArray data = patternedBytes(late + 1024 * 1024);
    struct Case {
        const char* name;
        // A pointer to the HttpBehaviour member that holds the fault's position, which lets one
        // loop cover cutting, resetting and stalling.
        qint64 HttpBehaviour::*field;
        qint64 at;
    } cases[] = {
        {"cut", &HttpBehaviour::cutAt, 20000},
        {"reset", &HttpBehaviour::resetAt, 20000},
        {"stall", &HttpBehaviour::stallAt, 20000},
        {"cut-late", &HttpBehaviour::cutAt, late},
        {"reset-late", &HttpBehaviour::resetAt, late},
        {"stall-late", &HttpBehaviour::stallAt, late},
    };
    TestHttpServer server;
    // The stall cases end only through this time-out, so it is kept at 300 ms.
    InternetSession session(directOptions(300));
    for (const Case& c : cases) {
        HttpBehaviour behaviour;
        // The early faults at 20000 need only a 60000-byte body; the late ones need all of the
        // data.
        behaviour.body = c.at < 60000 ? data.left(60000) : data;
        // `c.field` binds before `.*`, so this sets the member chosen by the case, for example
        // cutAt = 20000, and leaves the other faults alone.
        behaviour.*c.field = c.at;
        server.set(QStringLiteral("/") + c.name, behaviour);
        QString error;
        auto file = session.OpenURL(server.url(QStringLiteral("/") + c.name), &error);
        ASSERT_TRUE(file) << c.name << ": " << error.toStdString();
        bool raised = false;
        QString reason;
        const QByteArray received = readUntilError(*file, raised, reason);
        EXPECT_TRUE(raised) << c.name;
        EXPECT_FALSE(reason.isEmpty()) << c.name;
        // Fewer bytes than the server sent are acceptable, since a TCP reset can discard data
        // still under way. What did arrive must be an exact prefix of the source.
        EXPECT_LE(received.size(), c.at) << c.name;
        EXPECT_EQ(received, data.left(received.size())) << c.name;
    }
}

// Past its first bytes a transfer receives on a thread of its own (asked of WorkerThreads); a
// small one never does, and a refused thread leaves the transfer to the reader's thread.
TEST_F(InternetTest, ABigTransferReceivesOnAThreadOfItsOwnUnlessRefused) {
    NginxServer nginx;
    // Three times the threshold and a bit puts the big file well past it, while the small one is
    // half the threshold and stays below it.
    const QByteArray big = patternedBytes(3 * InternetFile::kReceiveAloneAfter + 4321);
    nginx.addFile("big.bin", big);
    nginx.addFile("small.bin", big.left(InternetFile::kReceiveAloneAfter / 2));
    const struct {
        const char* name;
        bool refuse;
        // How often a thread is asked for. A refused start counts as one as well, so the transfer
        // may not keep asking after the refusal.
        int asked;
    } cases[] = {{"/small.bin", false, 0}, {"/big.bin", false, 1}, {"/big.bin", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.refuse ? " refused" : ""));
        int asked = 0;
        // The replacement starter counts the requests and either refuses or starts a real thread.
        // It refers to this round's `asked` and `c`, so it must not be called after the round.
        WorkerThreads::setStarter([&asked, &c](std::function<void()> body) {
            ++asked;
            // The same kind of exception that std::thread throws when the system has no thread to
            // give, so the refusal takes the path of a real shortage.
            if (c.refuse)
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(body));
        });
        InternetSession session(directOptions());
        auto file = session.OpenURL(nginx.url(c.name));
        ASSERT_TRUE(file);
        const QByteArray received = readAll(*file);
        // Puts an empty starter in place of the counting one once the whole body has been read.
        WorkerThreads::setStarter({});
        EXPECT_EQ(asked, c.asked);
        // Only the content is compared here, for the small file against a prefix as long as what
        // arrived; the check after it catches a transfer that stopped short.
        EXPECT_TRUE(received ==
                    (c.name == std::string("/big.bin") ? big : big.left(received.size())));
        EXPECT_EQ(received.size(), c.name == std::string("/big.bin")
                                       ? big.size()
                                       : InternetFile::kReceiveAloneAfter / 2);
    }
}

// Wherever a big transfer's two threads wait (the receiving one for space while the reader is
// away, or for a silent server; the reader for data), an abort, a close and the session's end
// wake them, join the receiving thread and fail the next read with their reason.
TEST_F(InternetTest, AbortCloseAndSessionEndStopABigTransferWhereverItWaits) {
    NginxServer nginx;
    // Reading this much takes the transfer 256 KiB past the threshold, so its receiving thread is
    // running when the stop comes.
    const qint64 started = InternetFile::kReceiveAloneAfter + 256 * 1024;
    const QByteArray data = patternedBytes(16 * 1024 * 1024);
    nginx.addFile("big.bin", data);
    TestHttpServer server;
    HttpBehaviour stalling;
    stalling.body = data.left(started + 1024 * 1024);
    // The server falls silent 512 KiB after the point the reader first reaches. That leaves data
    // for the receiving thread to take in before it has to wait for the server.
    stalling.stallAt = started + 512 * 1024;
    server.set("/stall", stalling);
    enum class How { Abort, Close, EndSession };
    const struct {
        const char* name;
        How how;
        bool silent;  // the server stops sending, so the receiving thread waits on it
        QString reason;
    } cases[] = {
        {"abort, receiver waits for space", How::Abort, false, Strings::szNetAborted},
        {"abort, reader waits for data", How::Abort, true, Strings::szNetAborted},
        {"close, receiver waits for space", How::Close, false, Strings::szNetClosed},
        {"close, receiver waits for the server", How::Close, true, Strings::szNetClosed},
        {"session end, receiver waits for space", How::EndSession, false,
         Strings::szNetSessionClosed},
        {"session end, receiver waits for the server", How::EndSession, true,
         Strings::szNetSessionClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by pointer so that a case can end the session while the file is still there. The 60
        // s time-out is too long to be what ends a wait.
        auto session = std::make_unique<InternetSession>(directOptions(60000));
        auto file = session->OpenURL(c.silent ? server.url("/stall") : nginx.url("/big.bin"));
        ASSERT_TRUE(file);
        QByteArray received;
        char block[1024];
        // A read gives at most 1024 bytes, so the loop overshoots by less than 1 KiB and stays
        // well before the stall.
        while (received.size() < started) {
            const qint64 count = file->Read(block, sizeof block);
            ASSERT_GT(count, 0);
            received.append(block, count);
        }
        QElapsedTimer timer;
        timer.start();
        bool raised = false;
        QString reason;
        // The one case where the reader itself is blocked in Read, so the abort has to come from
        // another thread. The 300 ms let the reader use up the remaining bytes and start waiting.
        if (c.how == How::Abort && c.silent) {
            std::thread canceller([&session] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                session->Abort();
            });
            received += readUntilError(*file, raised, reason);
            // Joined before the round ends, because the thread refers to `session`.
            canceller.join();
        } else {
            // Nobody reads during this pause, so the receiving thread runs until its space is full
            // or the server goes silent. The stop then comes from the reader's own thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the reader is away
            if (c.how == How::Abort) session->Abort();
            if (c.how == How::Close) file->Close();
            if (c.how == How::EndSession) session.reset();
            received += readUntilError(*file, raised, reason);
        }
        EXPECT_TRUE(raised);
        // The exact text tells the three ways of stopping apart; a time-out or a plain network
        // error would give another reason.
        EXPECT_EQ(reason, c.reason);
        EXPECT_LT(timer.elapsed(), 30000);  // far below the receive time-out
        EXPECT_EQ(received, data.left(received.size()));
        file.reset();
    }
}

TEST_F(InternetTest, ReceiveTimeOutIsTheLongestGapNotTheWholeTransfer) {
    TestHttpServer server;
    HttpBehaviour behaviour;
    behaviour.body = patternedBytes(4000);
    behaviour.trickleBytes = 100;  // 40 pieces, 25 ms apart: a second in all
    behaviour.trickleMs = 25;
    server.set("/slow", behaviour);
    // 400 ms is 16 times the gap between pieces but less than half of the whole second. A limit on
    // the total time would end the transfer after about 1600 of the 4000 bytes.
    InternetSession session(directOptions(400));
    auto file = session.OpenURL(server.url("/slow"));
    ASSERT_TRUE(file);
    EXPECT_EQ(readAll(*file), behaviour.body);
}

// The login goes only where a server asks for it, and only to the host of the address.
TEST_F(InternetTest, RedirectsKeepTheLoginOnTheirHostAndStayOnWebSchemes) {
    TestHttpServer server;
    HttpBehaviour target;
    target.body = "target";
    target.login = {{"user", "pw"}};
    server.set("/target", target);
    server.set("/same-host", HttpBehaviour::redirect(server.url("/target")));
    // Leads back to the same server under another host name, so the requests made for both names
    // end up in one list.
    server.set("/other-host",
               HttpBehaviour::redirect(server.url("/target", QStringLiteral("localhost"))));
    server.set("/to-file",
               HttpBehaviour::redirect(QStringLiteral("file:///ferry-test/absent.bin")));
    server.set("/loop", HttpBehaviour::redirect(server.url("/loop")));
    InternetSession session(loginOptions("user", "pw"));

    auto same = session.OpenURL(server.url("/same-host"));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->statusCode(), 200);
    EXPECT_EQ(readAll(*same), "target");
    // The other host's challenge is not answered: its 401 page is what opens.
    auto other = session.OpenURL(server.url("/other-host"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->statusCode(), 401);
    // Requests 0 to 2 are /same-host, /target without a login and /target again after its
    // challenge. From 3 on come /other-host and the /target it leads to. This copy is also the
    // starting count for the redirect loop below.
    const QList<HttpRequestRecord> requests = server.requests();
    ASSERT_GE(requests.size(), 5);
    EXPECT_FALSE(requests[0].headers.contains("authorization"));
    EXPECT_FALSE(requests[1].headers.contains("authorization")) << "login sent unasked";
    EXPECT_EQ(requests[2].headers.value("authorization"), "Basic dXNlcjpwdw==");  // user:pw
    for (qsizetype i = 3; i < requests.size(); ++i)
        EXPECT_FALSE(requests[i].headers.contains("authorization")) << "login sent to another host";

    QString error;
    // The redirect is followed to its address, but the file scheme is refused there, so the open
    // fails after a single request to the server.
    EXPECT_FALSE(session.OpenURL(server.url("/to-file"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(session.OpenURL(server.url("/loop"), &error));
    // Takes off the requests counted earlier and the one for /to-file, leaving those to /loop.
    // More than 1 shows that redirects are followed; 11 is the first request plus ten redirects.
    const qsizetype loops = server.requests().size() - requests.size() - 1;
    EXPECT_GT(loops, 1);
    EXPECT_LE(loops, 11);
}

TEST_F(InternetTest, EmptyUserNameStillSendsTheLoginWhenAsked) {
    TestHttpServer server;
    HttpBehaviour behaviour;
    behaviour.body = "ok";
    behaviour.login = {{"", "pw"}};
    server.set("/a", behaviour);
    // A null user name with `useLogin` set is still a login and must not be mistaken for having
    // none.
    InternetSession session(loginOptions(QString(), "pw"));
    auto file = session.OpenURL(server.url("/a"));
    ASSERT_TRUE(file);
    EXPECT_EQ(readAll(*file), "ok");
    // The first request goes out without the login and gets the challenge; the second answers it.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_FALSE(server.requests().value(0).headers.contains("authorization"));
    EXPECT_EQ(server.requests().value(1).headers.value("authorization"), "Basic OnB3");  // ":pw"
}

// A refused login is refused for good: no attempt can mend it, and the reason says so.
TEST_F(InternetTest, ARefusedLoginIsAPermanentFailure) {
    TestHttpServer server;
    HttpBehaviour behaviour;
    behaviour.body = "secret";
    behaviour.login = {{"user", "right"}};
    server.set("/a", behaviour);
    InternetSession session(loginOptions("user", "wrong"));
    // This form of OpenURL reports a kind next to the reason, so a caller can tell whether trying
    // again makes sense.
    InternetFailure failure;
    EXPECT_FALSE(session.OpenURL(server.url("/a"), &failure));
    EXPECT_EQ(failure.kind, InternetFailure::Kind::Permanent);
    EXPECT_EQ(failure.reason, Strings::szNetLoginDenied);
    // One request without the login and one with the wrong password. The second refusal ends the
    // open, and the same password is not sent again.
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(InternetTest, HugeHeaderFailsTheOpenCleanly) {
    TestHttpServer server;
    HttpBehaviour behaviour;
    behaviour.body = "x";
    // 300 * 1024 = 307200 bytes of header. The open has to fail with a reason and not hand out a
    // file built from part of the headers.
    behaviour.hugeHeaderBytes = 300 * 1024;
    server.set("/h", behaviour);
    InternetSession session(directOptions());
    QString error;
    EXPECT_FALSE(session.OpenURL(server.url("/h"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(InternetTest, AbortFromAnotherThreadEndsAWaitingRead) {
    TestHttpServer server;
    HttpBehaviour behaviour;
    behaviour.body = patternedBytes(10000);
    behaviour.stallAt = 1000;
    server.set("/stall", behaviour);
    // With 60 s allowed for silence, the abort after 200 ms comes long before the time-out could
    // end the read.
    InternetSession session(directOptions(60000));
    auto file = session.OpenURL(server.url("/stall"));
    ASSERT_TRUE(file);
    std::thread canceller([&session] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        session.Abort();
    });
    bool raised = false;
    QString reason;
    readUntilError(*file, raised, reason);
    canceller.join();
    EXPECT_TRUE(raised);
    EXPECT_TRUE(session.aborted());
    // An abort is lasting: the session takes no further opens, so carrying on needs a new session.
    EXPECT_FALSE(session.OpenURL(server.url("/stall")));
}

TEST_F(InternetTest, ClosedFileOrEndedSessionFailsReadsWithoutHarm) {
    TestHttpServer server;
    HttpBehaviour behaviour;
    behaviour.body = patternedBytes(5000);
    server.set("/c", behaviour);
    auto session = std::make_unique<InternetSession>(directOptions());
    auto closed = session->OpenURL(server.url("/c"));
    // Two files open in one session at once, one to be closed by hand and one to outlive the
    // session.
    auto orphan = session->OpenURL(server.url("/c"));
    ASSERT_TRUE(closed && orphan);
    closed->Close();
    char block[1024];
    EXPECT_THROW(closed->Read(block, sizeof block), InternetError);
    // The file object stays valid after its session is gone. Its reads then throw, while Seek only
    // returns false.
    session.reset();
    EXPECT_THROW(orphan->Read(block, sizeof block), InternetError);
    EXPECT_FALSE(orphan->Seek(10));
}

TEST_F(InternetTest, SilentServerFailsTheOpenOnTimeOutOrAbort) {
    TestHttpServer server;
    HttpBehaviour silent;
    // Nothing of the reply arrives, not even the status line, so the wait happens inside OpenURL
    // and there is no file yet to close. Only the time-out or an abort of the session can end it.
    silent.stallBeforeHeaders = true;
    server.set("/silent", silent);
    {
        InternetSession session(directOptions(300));
        QString error;
        EXPECT_FALSE(session.OpenURL(server.url("/silent"), &error));
        EXPECT_TRUE(error.contains(Strings::szNetTimedOut)) << error.toStdString();
    }
    // The long time-out leaves the abort as the only thing that ends this open soon, and the
    // reason must be exactly the one for an abort.
    InternetSession session(directOptions(60000));
    std::thread canceller([&session] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        session.Abort();
    });
    QString error;
    EXPECT_FALSE(session.OpenURL(server.url("/silent"), &error));
    canceller.join();
    EXPECT_EQ(error, Strings::szNetAborted);
}

// Time-outs of 0 or less are no limit at all, as the user typed them.
TEST_F(InternetTest, TimeOutsOfZeroOrLessMeanNone) {
    TestHttpServer server;
    HttpBehaviour behaviour;
    behaviour.body = patternedBytes(3000);
    behaviour.trickleBytes = 1000;
    behaviour.trickleMs = 200;
    server.set("/z", behaviour);
    // Both limits get the same value, first 0 and then a negative one. The body comes in three
    // pieces 200 ms apart, so a 0 taken literally as no waiting time would fail the transfer.
    for (const qint64 timeout : {qint64(0), qint64(-1000)}) {
        InternetSessionOptions options;
        options.connectTimeoutMs = timeout;
        options.receiveTimeoutMs = timeout;
        InternetSession session(options);
        QString error;
        auto file = session.OpenURL(server.url("/z"), &error);
        ASSERT_TRUE(file) << error.toStdString();
        EXPECT_EQ(readAll(*file), behaviour.body) << timeout;
    }
}

// The receive time-out is the longest gap without any byte: a header line that arrives in
// slow pieces is no silence, while a real silence still ends the transfer.
TEST_F(InternetTest, TheReceiveTimeOutCountsEveryByteOfTheHeaders) {
    TestHttpServer server;
    HttpBehaviour slow;
    // The X-Slow line is 36 bytes with its line end, which makes 9 pieces of 4 bytes, or about 2.7
    // s. A time-out that only noticed complete header lines would fire within it at 1 s.
    slow.raw =
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Slow: 01234567890123456789012345\r\n\r\nok";
    slow.trickleBytes = 4;
    slow.trickleMs = 300;  // one header line takes more than 2 s, no gap reaches 1 s
    server.set("/slow", slow);
    InternetSession session(directOptions(1000));
    QString error;
    auto file = session.OpenURL(server.url("/slow"), &error);
    ASSERT_TRUE(file) << error.toStdString();
    EXPECT_EQ(readAll(*file), "ok");

    HttpBehaviour silent = slow;
    // The same reply and piece size, but now every gap of 1.6 s is longer than the 1 s limit, so
    // the open has to end in a gap.
    silent.trickleMs = 1600;
    server.set("/silent-header", silent);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(session.OpenURL(server.url("/silent-header"), &error));
    EXPECT_TRUE(error.startsWith(Strings::szNetTimedOut)) << error.toStdString();
    // All 76 bytes would need 19 pieces and nearly 29 s at this pace, so ending within 6 s shows
    // that the silence itself was noticed.
    EXPECT_LT(timer.elapsed(), 6000);
}
