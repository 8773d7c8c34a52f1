// The download run as a client of real servers: how it backs off, which failures it gives up
// at once, where it sends the login, how it uses proxies and which replies it takes as the file.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTimeZone>
#include <optional>
#include <thread>

#include "app/ProxyDiscovery.h"
#include "app/SystemProxySource.h"
#include "engine/RetryDelay.h"
#include "res/EngineStrings.h"
#include "res/NetStrings.h"
#include "res/QueueStrings.h"
#include "tests/support/DownloadRunFixture.h"
#include "tests/support/FtpServer.h"
#include "tests/support/JumpingWaitClock.h"
#include "tests/support/NginxServer.h"
#include "tests/support/ProxyServer.h"
#include "tests/support/SocksServer.h"
#include "tests/support/TestHttpServer.h"

using namespace std::chrono_literals;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
public:
    void set(const char* name, const QByteArray& value) {
        // The old state is saved before the change. qgetenv gives an empty value both for an unset
        // variable and for one set to nothing, so whether it was set is kept separately.
        m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, value);
    }
    void unset(const char* name) {
        m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qunsetenv(name);
    }
    ~EnvironmentGuard() {
        // The entries are undone from newest to oldest because one name can be saved several
        // times. If the fixture unsets http_proxy and a test then sets it, the first step back
        // unsets it and the second restores the original value.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            it->wasSet ? qputenv(it->name, it->value) : qunsetenv(it->name);
    }

private:
    struct Saved {
        // The pointer is stored, not the text, so a name has to outlive the guard. The callers
        // here pass string literals, which do.
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_saved;
};

// A reason of the internet layer as it reads inside an information text (first letter small).
bool carriesReason(const QString& info, const QString& reason) {
    // The first character is dropped and the rest compared exactly, so a capital or small first
    // letter makes no difference. A reason of one character or none would match every text.
    return info.contains(reason.mid(1));
}

// An empty argument leaves the header out, so the run falls back on its own back-off. A value is
// sent as it stands and may be seconds or a date.
HttpBehaviour busy(const QByteArray& retryAfter = {}) {
    return reply("<h1>503 Service Temporarily Unavailable</h1>", [&](HttpBehaviour& b) {
        b.status = 503;
        if (!retryAfter.isEmpty()) b.headers.append({"Retry-After", retryAfter});
    });
}

}  // namespace

// Unlike the fixture of the file tests, this one records the runs of a test in one shared host.
// Tests that loop over cases therefore clear the lists they count before each run.
class NetworkRunTest : public DownloadRunTest {
protected:
    // Both spellings are removed because a proxy set on the developer's machine would otherwise
    // carry the requests. They go through the guard, so the values return when the fixture is
    // destroyed.
    NetworkRunTest() {
        // Only what a test sets itself counts.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "ftp_proxy", "FTP_PROXY", "all_proxy",
                                 "ALL_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"})
            environment.unset(name);
    }
    // Runs the URL with the proxy the environment names, as start-up discovers it.
    RecordingHost& runThroughTheSystemProxy(const QString& url) {
        // The environment is read during this call, so a test has to set its variables first. A
        // later change takes effect with the next call.
        configure([](AppSettings& s) {
            s.m_nUseProxy = 0;
            ProxyDiscovery::ProxyDiscovery(s, SystemProxySource::fromProcessEnvironment());
        });
        return runUrls({url});
    }
    EnvironmentGuard environment;
};

// Attempts of one URL are spaced: an exponential back-off from about a second, or what the
// server's Retry-After asks for. The waits run on a clock that jumps, so the real back-off of
// about 31 s is checked in a moment.
TEST_F(NetworkRunTest, RetriesBackOffAndHonourRetryAfter) {
    // HTTP dates have whole seconds, so the fraction is lost: at 10.9 s the header says 13 and 2.1
    // s remain. The time until the reply is read shortens it further, hence the bounds of 1 to 3
    // seconds. The C locale keeps the day and month names English.
    const QByteArray inThreeSeconds =
        QLocale::c()
            .toString(QDateTime::currentDateTimeUtc().addSecs(3), u"ddd, dd MMM yyyy HH:mm:ss")
            .toLatin1() +
        " GMT";
    // The row with the date comes first because its three seconds start to run when the text is
    // made. The rows with Retry-After use a base of 1 ms, so the wait measured is the server's and
    // not the back-off.
    const struct {
        const char* name;
        HttpBehaviour behaviour;
        int retries;
        std::chrono::milliseconds base;
        double minWait;  // seconds before any further request
        double maxWait;
        bool growing;  // each wait longer than the one before
    } cases[] = {
        {"Retry-After as a date", busy(inThreeSeconds), 1, 1ms, 1.0, 3.0, false},
        {"503 always, real back-off", busy(), 5, RetryDelay::kBase, 0.9, 17.6, true},
        {"Retry-After in seconds", busy("2"), 1, 1ms, 2.0, 2.0, false},
        {"back-off from a short base", busy(), 4, 100ms, 0.09, 0.89, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server per case starts the request count at zero, which both the clock's tag and
        // the expected number of attempts depend on.
        TestHttpServer server;
        server.set("/busy", c.behaviour);
        host.statuses.clear();
        host.givenBack.clear();
        configure([&](AppSettings& s) { s.m_nRetries = c.retries; });
        // The clock labels a wait with the number of requests seen so far. Waits between the same
        // two attempts thus add up to one figure, and the list has one entry per retry.
        JumpingWaitClock clock([&] { return int(server.requests().size()); });
        runUrls({server.url("/busy")}, [&](DownloadRun& r) {
            r.setRetryBase(c.base);
            r.setWaitClock(clock);
        });

        ASSERT_EQ(server.requests().size(), c.retries + 1);
        const std::vector<double> waits = clock.secondsPerTag();
        ASSERT_EQ(waits.size(), size_t(c.retries));
        for (size_t i = 0; i < waits.size(); ++i) {
            EXPECT_GE(waits[i], c.minWait) << "wait " << i;
            EXPECT_LE(waits[i], c.maxWait) << "wait " << i;
            // From a base of 100 ms, doubling gives about 0.1, 0.2, 0.4 and 0.8 s, which fits the
            // row's 0.09 to 0.89. The factor 1.4 asks for less than doubling and so leaves room
            // for some variation in the single waits.
            if (c.growing && i > 0) {
                EXPECT_GT(waits[i], waits[i - 1] * 1.4) << "wait " << i;
            }
        }
        const QString total = QString::number(c.retries + 1);
        // The arguments are the seconds left, the next attempt and the number of attempts: with 5
        // retries, 1, 2 and 6. Even a wait of about 0.1 s is shown as 1, so the seconds are
        // rounded up.
        EXPECT_TRUE(host.statuses.contains(Strings::szRetryingFormat.arg(1).arg(2).arg(total)))
            << host.statuses.join(u'|').toStdString();
        // However many attempts fail, the URL is given back once, after the last of them, with the
        // status of the reply as its reason.
        ASSERT_EQ(host.givenBack.size(), 1u);
        EXPECT_EQ(host.givenBack[0].info, Strings::szErrorPageStatusFormat.arg(503));
    }
}

// The window counts the wait down, second by second.
TEST_F(NetworkRunTest, TheStatusCountsTheWaitDown) {
    TestHttpServer server;
    server.set("/busy", busy("3"));
    configure([](AppSettings& s) { s.m_nRetries = 1; });
    JumpingWaitClock clock;
    runUrls({server.url("/busy")}, [&](DownloadRun& r) { r.setWaitClock(clock); });
    // The jumping clock adds up what the run asked to wait, so exactly 3 seconds can be expected
    // where a real clock would need a tolerance.
    EXPECT_DOUBLE_EQ(clock.secondsInAll(), 3.0);
    QStringList waits;
    for (const QString& status : host.statuses)
        if (status.startsWith(u"Retrying")) waits << status;
    // One retry makes two attempts, so the lines differ just in their first number, from 3 to 1. A
    // count that skipped a second, repeated one or showed 0 would break the equality.
    EXPECT_EQ(waits, (QStringList{Strings::szRetryingFormat.arg(3).arg(2).arg(2),
                                  Strings::szRetryingFormat.arg(2).arg(2).arg(2),
                                  Strings::szRetryingFormat.arg(1).arg(2).arg(2)}));
    // The transfers list hears the same count through the URL's reports.
    QList<int> counted;
    // The filter keeps the Retrying reports that still have seconds left. A report with 0 seconds
    // is not part of the count.
    for (const ItemReport& r : host.reports)
        if (r.state == ItemReport::State::Retrying && r.retryInSeconds > 0)
            counted << r.retryInSeconds;
    EXPECT_EQ(counted, (QList<int>{3, 2, 1}));
}

// A cancel ends even a long wait at once.
TEST_F(NetworkRunTest, CancelCutsTheWaitShort) {
    TestHttpServer server;
    server.set("/busy", busy("60"));
    configure([](AppSettings& s) { s.m_nRetries = 5; });
    // No jumping clock is set here: the run has to be in a real wait for the cancel to interrupt,
    // so it gets a thread of its own.
    DownloadRun waiting(host, store);
    waiting.setPauseAfterItem(0ms);
    waiting.AddItem(server.url("/busy"), QStringLiteral("c"));
    std::thread worker([&] { waiting.run(); });
    // The text stands for 60 seconds left before attempt 2 of 6. Seeing it proves that the first
    // reply was handled and the wait has begun, so the cancel does not fall into the request
    // itself.
    const QString waitStatus = Strings::szRetryingFormat.arg(60).arg(2).arg(6);
    QElapsedTimer timer;
    timer.start();
    while (!host.statusesSoFar().contains(waitStatus) && timer.elapsed() < 20000)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(host.statusesSoFar().contains(waitStatus));
    // The timer starts again just before the cancel and is read after the join, so it covers the
    // whole way out of run(). The limit of 500 ms is far below the 60 seconds that were asked for.
    timer.restart();
    waiting.cancel();
    worker.join();
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_EQ(server.requests().size(), 1);
    ASSERT_EQ(host.givenBack.size(), 1u);
    // A cancelled URL returns to the queue without a reason, unlike one that failed, although its
    // last reply was a 503.
    EXPECT_EQ(host.givenBack[0].info, QString());
    EXPECT_TRUE(host.logged.empty());
}

// Failures that no attempt can mend end the URL after one attempt, with their reason.
TEST_F(NetworkRunTest, PermanentFailuresEndAtOnceWithTheirReason) {
    FtpServer ftp;
    ftp.addFile("f.bin", "ftp data");
    NginxServer tls(NginxServer::Tls::On);
    tls.addFile("t.bin", "secret");
    // A certificate bundle named by this variable might make the test server's certificate
    // acceptable, and this case needs it refused. The guard restores the variable afterwards.
    environment.unset("CURL_CA_BUNDLE");
    TestHttpServer server;
    server.set("/login", reply("members only", [](HttpBehaviour& b) {
                   b.login = {{"user", "right"}};
               }));
    server.set("/nowhere", reply("<p>moved</p>", [](HttpBehaviour& b) { b.status = 301; }));
    const struct {
        const char* name;
        QString url;
        QString reason;
        // The refused HTTP login takes two requests within one attempt: one without the login,
        // which is challenged, and one with it. The redirect needs one, since there is nowhere to
        // go on to.
        int requests;  // at the scripted server; -1: not counted
    } cases[] = {
        {"FTP login refused", ftp.url("/f.bin"), Strings::szNetLoginDenied, -1},
        {"certificate from an unknown authority", tls.url("/t.bin"), Strings::szNetCertificate, -1},
        {"HTTP login refused", server.url("/login"), Strings::szNetLoginDenied, 2},
        {"redirect without an address", server.url("/nowhere"),
         Strings::szNetRedirectWithoutAddress, 1},
        {"scheme not spoken", QStringLiteral("gopher://127.0.0.1:9/1"),
         Strings::szNetUnsupportedScheme, -1},
    };
    // Five retries are allowed on purpose, so an attempt made after a permanent failure would show
    // up in the counts below.
    configure([](AppSettings& s) {
        s.m_nRetries = 5;
        s.m_bUseLogin = 1;
        s.m_strUserName = QStringLiteral("user");
        s.m_strPassword = QStringLiteral("wrong");
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server.requests().size();
        host.captions.clear();
        host.givenBack.clear();
        runUrls({c.url});
        // The captions serve as a count of attempts. This also covers the FTP, TLS and gopher
        // cases, whose requests are not counted at the scripted server.
        EXPECT_EQ(host.captions.size(), 1) << "retried: " << host.captions.join(u'|').toStdString();
        ASSERT_EQ(host.givenBack.size(), 1u);
        const QString info = host.givenBack[0].info;
        EXPECT_TRUE(info.startsWith(Strings::szCannotOpenPrefix + c.url + ": "))
            << info.toStdString();
        EXPECT_TRUE(carriesReason(info, c.reason)) << info.toStdString();
        // The information text is shown and kept in the queue, so the configured password must not
        // appear in it.
        EXPECT_FALSE(info.contains(QStringLiteral("wrong")));
        EXPECT_EQ(host.statuses.last(), info);
        if (c.requests >= 0) {
            EXPECT_EQ(server.requests().size() - before, c.requests);
        }
    }
    EXPECT_TRUE(host.logged.empty());
}

// Reasons of failures that another attempt might mend reach the queue too.
TEST_F(NetworkRunTest, ATimeOutReachesTheQueueWithItsReason) {
    TestHttpServer server;
    // The server sends 1000 of 5000 bytes and then falls silent, so the receive timeout has to end
    // the transfer in the middle of the body.
    server.set("/stall", reply(pattern(5000), [](HttpBehaviour& b) { b.stallAt = 1000; }));
    configure([](AppSettings& s) { s.m_nReceiveTimeout = 1; });
    runUrls({server.url("/stall")});
    ASSERT_EQ(host.givenBack.size(), 1u);
    // Only the first 20 characters are compared, as the start of the message for a transfer that
    // broke off. The reason is looked for separately in the whole text.
    EXPECT_TRUE(host.givenBack[0].info.startsWith(Strings::szBrokeOffFormat.arg(1000).left(20)));
    EXPECT_TRUE(host.givenBack[0].info.contains(Strings::szNetTimedOut))
        << host.givenBack[0].info.toStdString();
}

// The login goes only to a server that asks for it, and only to the address's own host.
TEST_F(NetworkRunTest, TheLoginGoesOnlyWhereItIsAskedFor) {
    TestHttpServer server;
    server.set("/open.bin", reply("open"));
    server.set("/closed.bin", reply("closed", [](HttpBehaviour& b) {
                   b.login = {{"user", "secret"}};
               }));
    server.set("/away.bin", HttpBehaviour::redirect(server.url("/closed.bin", "localhost")));
    configure([](AppSettings& s) {
        s.m_bUseLogin = 1;
        s.m_strUserName = QStringLiteral("user");
        s.m_strPassword = QStringLiteral("secret");
    });
    runUrls({server.url("/open.bin"), server.url("/closed.bin")});
    EXPECT_EQ(local("open.bin"), QByteArray("open"));
    EXPECT_EQ(local("closed.bin"), QByteArray("closed"));
    QList<HttpRequestRecord> requests = server.requests();
    // The open file takes one request and the closed one two: first without the login, then with
    // it after the challenge. Indices 1 and 2 below are that pair.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_FALSE(requests[0].headers.contains("authorization")) << "login sent unasked";
    EXPECT_FALSE(requests[1].headers.contains("authorization"))
        << "login sent before the challenge";
    EXPECT_EQ(requests[2].headers.value("authorization"), "Basic dXNlcjpzZWNyZXQ=");  // user:secret

    // The other host's challenge goes unanswered: its 401 is an error page.
    runUrls({server.url("/away.bin")});
    // The first three requests belong to the earlier run. At least two must follow, the redirect
    // and the request it led to, or the loop would prove nothing about the other host.
    requests = server.requests().mid(3);
    ASSERT_GE(requests.size(), 2);
    for (const HttpRequestRecord& request : requests)
        EXPECT_FALSE(request.headers.contains("authorization")) << request.path.toStdString();
    ASSERT_EQ(host.givenBack.size(), 1u);
    EXPECT_EQ(host.givenBack[0].info, Strings::szErrorPageStatusFormat.arg(401));
}

// The proxy the environment names goes with the environment's no_proxy, as curl uses it.
TEST_F(NetworkRunTest, NoProxyOfTheEnvironmentSendsItsHostsDirect) {
    TestHttpServer server;
    for (const char* path : {"/near.bin", "/far.bin", "/own.bin"}) server.set(path, reply("data"));
    ProxyServer proxy;
    environment.set("http_proxy", ("http://" + proxy.address()).toUtf8());
    // The list names the test server's address, so the request must bypass the proxy. The file
    // arriving and the proxy's log staying without its name together prove the direct way.
    environment.set("no_proxy", "localhost,127.0.0.1");
    runThroughTheSystemProxy(server.url("/near.bin"));
    EXPECT_EQ(local("near.bin"), QByteArray("data"));
    EXPECT_FALSE(proxy.log().contains("near.bin")) << proxy.log().toStdString();

    // A host the list does not cover still goes through the proxy.
    environment.set("no_proxy", "example.org");
    runThroughTheSystemProxy(server.url("/far.bin"));
    EXPECT_EQ(local("far.bin"), QByteArray("data"));
    EXPECT_TRUE(proxy.log().contains("far.bin")) << proxy.log().toStdString();

    // A proxy of the user's own carries every address.
    environment.set("no_proxy", "127.0.0.1");
    // With http_proxy gone, the typed settings are the sole source of a proxy. no_proxy covers the
    // server's address at this point, so the entry in the log shows that the list does not apply
    // to a proxy of the user's own.
    environment.unset("http_proxy");
    configure([&](AppSettings& s) {
        s.m_nUseProxy = 1;
        s.m_strHttpProxy = QStringLiteral("127.0.0.1");
        s.m_nHttpProxyPort = proxy.port();
    });
    runUrls({server.url("/own.bin")});
    EXPECT_EQ(local("own.bin"), QByteArray("data"));
    EXPECT_TRUE(proxy.log().contains("own.bin")) << proxy.log().toStdString();
}

// An IPv6 proxy in brackets, from the environment or typed with or without its brackets.
TEST_F(NetworkRunTest, AnIpv6ProxyIsUsedAsOneHost) {
    TestHttpServer server;
    for (const char* path : {"/env.bin", "/typed0.bin", "/typed1.bin"})
        server.set(path, reply("six"));
    // The proxy listens on the IPv6 loopback while the file server is reached at 127.0.0.1. The
    // colons of the proxy's address must not be taken for the start of its port.
    ProxyServer proxy(ProxyServer::Listen::Ipv6Loopback);
    environment.set("http_proxy", ("http://" + proxy.address()).toUtf8());
    runThroughTheSystemProxy(server.url("/env.bin"));
    EXPECT_EQ(local("env.bin"), QByteArray("six"));
    EXPECT_TRUE(proxy.log().contains("env.bin")) << proxy.log().toStdString();

    environment.unset("http_proxy");
    const char* const typed[] = {"[::1]", "::1"};
    for (int i = 0; i < 2; ++i) {
        configure([&](AppSettings& s) {
            s.m_nUseProxy = 1;
            s.m_strHttpProxy = QString::fromLatin1(typed[i]);
            s.m_nHttpProxyPort = proxy.port();
        });
        // The index gives each spelling its own file, typed0.bin for the bracketed form and
        // typed1.bin for the bare one. Neither the local copy nor the log entry of one can then
        // stand in for the other.
        const QString name = QStringLiteral("typed%1.bin").arg(i);
        runUrls({server.url(u'/' + name)});
        EXPECT_EQ(local(name), QByteArray("six")) << typed[i];
        EXPECT_TRUE(proxy.log().contains(name)) << typed[i];
    }
}

// A SOCKS proxy from all_proxy, or typed with its scheme, carries the transfer as SOCKS.
TEST_F(NetworkRunTest, SocksProxiesCarryTheTransfer) {
    TestHttpServer server;
    server.set("/s.bin", reply(pattern(20000)));
    SocksServer socks;
    // The log is searched for the connection to the file server's address and port, so other lines
    // do not count.
    const QString target = QStringLiteral("CONNECT 127.0.0.1 %1").arg(server.port());
    for (const char* scheme : {"socks5h", "socks5"}) {
        SCOPED_TRACE(scheme);
        environment.set("all_proxy",
                        QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(socks.port()).toUtf8());
        // The earlier copy is deleted so that the content check cannot pass on an old file, and so
        // that the new download finds its name free.
        QFile::remove(localPath("s.bin"));
        const qsizetype before = socks.log().count(target);
        runThroughTheSystemProxy(server.url("/s.bin"));
        EXPECT_EQ(local("s.bin"), pattern(20000));
        // Exactly one more connection proves that the transfer went through the proxy and was not
        // repeated.
        EXPECT_EQ(socks.log().count(target), before + 1) << socks.log().toStdString();
    }
    environment.unset("all_proxy");
    QFile::remove(localPath("s.bin"));
    configure([&](AppSettings& s) {
        s.m_nUseProxy = 1;
        s.m_strHttpProxy = QStringLiteral("socks5h://127.0.0.1");
        s.m_nHttpProxyPort = socks.port();
    });
    runUrls({server.url("/s.bin")});
    EXPECT_EQ(local("s.bin"), pattern(20000));
    // The log covers the whole test: two connections from the environment's schemes and one from
    // the typed proxy make three.
    EXPECT_EQ(socks.log().count(target), 3) << socks.log().toStdString();
    EXPECT_EQ(host.logged.size(), 3u);
}

// The markers find HTML error pages; a reply of another type is the file it says it is.
TEST_F(NetworkRunTest, MarkersApplyOnlyWhereAnErrorPageCanBe) {
    // The PDF contains an error page's words near its beginning, where a search for markers would
    // find them. It must be saved because its type says it is not HTML.
    const QByteArray pdf = "%PDF-1.4\n% 404 Not Found in a manual's index\n" + pattern(3000);
    const QByteArray text = "Notes: the exchange was too busy on Monday.\n";
    const struct {
        const char* name;
        QByteArray body;
        QByteArray type;
        bool saved;
    } cases[] = {
        {"PDF that mentions 404 Not Found", pdf, "application/pdf", true},
        {"text file that says too busy", text, "text/plain; charset=utf-8", true},
        {"HTML page that says 404 Not Found", "<h1>404 Not Found</h1>", "text/html", false},
        {"HTML page that says too busy", "<p>Server too busy</p>", "text/html; charset=utf-8",
         false},
        {"page without a type", "<h1>404 Not Found</h1>", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        server.set("/doc", reply(c.body, [&](HttpBehaviour& b) {
                       // An empty type sends no Content-Type at all. Such a reply could be an
                       // error page, so the markers are applied to it as they are to HTML.
                       if (!c.type.isEmpty()) b.headers.append({"Content-Type", c.type});
                   }));
        host.logged.clear();
        host.messages.clear();
        QFile::remove(localPath("doc"));
        runUrls({server.url("/doc")});
        EXPECT_EQ(host.logged.size(), c.saved ? 1u : 0u);
        const QByteArray kept = local("doc");
        if (c.saved)
            EXPECT_EQ(kept, c.body);
        else
            EXPECT_TRUE(kept.isEmpty() || kept == "<missing>");
        // A refused page leads to one message and a saved file to none, so a document that is
        // wrongly taken for an error page fails here too.
        ASSERT_EQ(host.messages.size(), c.saved ? 0u : 1u);
        // The page is shown by its text, never by its markup.
        if (!c.saved) {
            EXPECT_FALSE(host.messages[0].text.contains(u'<'));
        }
    }
}

// Replies that are not the file end the attempt with a reason; nothing of them is logged or
// kept, and a partial file is never extended past the part the server announced.
TEST_F(NetworkRunTest, RepliesThatAreNotTheFileAreRefused) {
    const QByteArray body = pattern(100000);
    // Here the reply's head is written out by hand, which allows one that contradicts itself, such
    // as two different Content-Length lines. The helper adds the blank line that ends the head.
    const auto raw = [](const QByteArray& head, const QByteArray& rest) {
        return reply({}, [&](HttpBehaviour& b) { b.raw = head + "\r\n\r\n" + rest; });
    };
    const struct {
        const char* name;
        HttpBehaviour behaviour;
        QString reason;
        bool resume;  // a 40000-byte partial file exists and the resume policy is on
    } cases[] = {
        {"301 without Location",
         reply("<html>moved</html>", [](HttpBehaviour& b) { b.status = 301; }),
         Strings::szNetRedirectWithoutAddress, false},
        {"300 without Location",
         reply("<ul><li>a</li></ul>", [](HttpBehaviour& b) { b.status = 300; }),
         Strings::szNetRedirectWithoutAddress, false},
        {"unrequested 101",
         raw("HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\nConnection: Upgrade",
             QByteArray(5000, 'r')),
         Strings::szNetInterimReply, false},
        {"204",
         reply({},
               [](HttpBehaviour& b) {
                   b.status = 204;
                   b.length = HttpBehaviour::Length::None;
               }),
         Strings::szNetNoContent, false},
        {"unrequested 206",
         reply(
             body.left(1000),
             [](HttpBehaviour& b) {
                 // The 1000 bytes agree with their own Content-Range but are a small part of
                 // 100000. Taken as a normal reply they would pass for a complete file, since no
                 // range was asked for.
                 b.status = 206;
                 b.headers.append({QByteArray("Content-Range"), QByteArray("bytes 0-999/100000")});
             }),
         Strings::szNetUnaskedRange, false},
        {"conflicting Content-Length",
         raw("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nContent-Length: 50000", body.left(50000)),
         Strings::szNetBadLength, false},
        {"Content-Length of 20 digits",
         reply(body,
               [](HttpBehaviour& b) {
                   b.length = HttpBehaviour::Length::Literal;
                   // The number is above 9223372036854775807, the largest value a signed 64-bit
                   // length can hold. It has to be refused as a length and not wrapped or cut to
                   // some smaller one.
                   b.literalLength = "12345678901234567890";
                   b.headers.append({QByteArray("Connection"), QByteArray("close")});
               }),
         Strings::szNetBadLength, false},
        {"206 running past its range",
         reply(body, [](HttpBehaviour& b) { b.ranges = HttpBehaviour::Ranges::Overrun; }),
         Strings::szNetRangeMismatch, true},
        {"206 ending before its range's end",
         reply(body, [](HttpBehaviour& b) { b.ranges = HttpBehaviour::Ranges::Short; }),
         Strings::szNetRangeMismatch, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        server.set("/file.bin", c.behaviour);
        const QDir dir(downloads.path());
        // Both the name's own file and numbered copies from earlier cases are removed, so the
        // checks below see the result of this case alone.
        for (const QString& name : dir.entryList(QDir::Files)) QFile::remove(dir.filePath(name));
        if (c.resume) writeFile(localPath("file.bin"), body.left(40000));
        // Resume cases use policy 2, so the 40000-byte file leads to a range request. The others
        // use 1 in an empty folder and therefore ask for the whole file.
        configure([&](AppSettings& s) { s.m_nExistingFile = c.resume ? 2 : 1; });
        host.givenBack.clear();
        runUrls({server.url("/file.bin")});

        EXPECT_TRUE(host.logged.empty());
        ASSERT_EQ(host.givenBack.size(), 1u);
        EXPECT_EQ(host.givenBack[0].url, server.url("/file.bin"));
        EXPECT_TRUE(carriesReason(host.givenBack[0].info, c.reason))
            << host.givenBack[0].info.toStdString();
        const QByteArray kept = local("file.bin");
        if (c.resume) {
            // The partial file may have grown by valid bytes, so the test sets a lower limit and
            // no exact size. That it is still a prefix of the body excludes both a wrong join and
            // bytes from beyond the announced range.
            EXPECT_GE(kept.size(), 40000);
            EXPECT_TRUE(body.startsWith(kept)) << kept.size();
        } else {
            EXPECT_EQ(kept, QByteArray("<missing>"));
        }
    }
}
