/*
 * Drives DownloadRun through whole runs against local HTTP, FTP and proxy servers, then checks
 * what is left on disk and what the host was told. A test writes its settings with configure,
 * queues addresses through runUrls or through AddItem and run on a run of its own, and then reads
 * the recording host's lists and the saved file. The fixture's host keeps adding to its lists from
 * one run to the next, so tests with several cases clear them, count on from an earlier size or
 * take a new RecordingHost per case. Together the tests fix how a URL ends: one that arrived is
 * logged, one that failed goes back with a reason, and one left over when the run ended goes back
 * with an empty info. A server that cannot be reached ends the run, while a transfer that breaks
 * off or a local file error lets the next URL start.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/AppSettingsStore.h"
#include "engine/DownloadRun.h"
#include "engine/ErrorPageCheck.h"
#include "res/EnginePartsStrings.h"
#include "res/EngineStrings.h"
#include "res/QueueStrings.h"
#include "tests/support/DownloadRunFixture.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FtpServer.h"
#include "tests/support/NginxServer.h"
#include "tests/support/ProxyServer.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestHttpServer.h"

using namespace std::chrono_literals;

// With no addresses no caption is ever set, yet the run still finishes in the usual way: one sound
// if the setting asks for it, and exactly one close.
TEST_F(DownloadRunTest, EmptyRunPlaysTheSoundWhenAskedAndCloses) {
    runUrls({});
    EXPECT_TRUE(host.captions.isEmpty());
    EXPECT_EQ(host.sounds, QStringList{Strings::szDoneSound});
    EXPECT_EQ(host.closes, 1);

    // A second host is needed because the first one already holds a sound and a close, which would
    // hide what the silent run does.
    RecordingHost quiet;
    configure([](AppSettings& s) { s.m_bPlaySound = 0; });
    DownloadRun silent(quiet, store);
    silent.run();
    EXPECT_TRUE(quiet.sounds.isEmpty());
    EXPECT_EQ(quiet.closes, 1);
}

// The pause after each address (and after the last, with "Done" on show) is PauseAfterUrl:
// with 0 two small files take far less than one default pause.
TEST_F(DownloadRunTest, PauseAfterUrlIsTheWaitAfterEachAddress) {
    TestHttpServer server;
    server.set("/a", reply("aaaa"));
    server.set("/b", reply("bbbb"));
    const struct {
        int pause;
        qint64 atLeastMs;
        qint64 belowMs;
    } cases[] = {{0, 0, 1500}, {-5, 0, 1500}, {400, 750, 60000}, {2000, 3900, 60000}};
    // Two addresses mean two waits: a pause of 400 gives about 800 ms, so at least 750 is asked
    // for, and 2000 gives about 4000 against 3900. The negative pause has the same bounds as 0, so
    // it has to act as no wait. The upper bound of 60000 only catches a run that hangs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pause);
        // The host is shared by all four cases, so each one checks that its own run added two
        // entries to the log.
        const size_t logged = host.logged.size();
        configure([&](AppSettings& s) { s.m_nPauseAfterUrl = c.pause; });
        QElapsedTimer timer;
        timer.start();
        runUrls({server.url("/a"), server.url("/b")});
        EXPECT_GE(timer.elapsed(), c.atLeastMs);
        EXPECT_LT(timer.elapsed(), c.belowMs);
        EXPECT_EQ(host.logged.size(), logged + 2);
    }
}

// No attempt is no download: nothing is fetched or logged, every URL goes back saying why.
TEST_F(DownloadRunTest, NegativeRetriesFetchNothingAndGiveEveryUrlBack) {
    TestHttpServer server;
    server.set("/a.bin", reply("aaa"));
    // The number of attempts is the retries plus one, so -1 leaves zero attempts. That is why even
    // an address with a ready reply is never asked for.
    configure([](AppSettings& s) { s.m_nRetries = -1; });
    runUrls({server.url("/a.bin"), server.url("/b.bin")});
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(host.logged.empty());
    ASSERT_EQ(host.givenBack.size(), 2u);
    EXPECT_EQ(host.givenBack[0].url, server.url("/a.bin"));
    EXPECT_EQ(host.givenBack[0].info, Strings::szNoAttemptInfo);
    EXPECT_EQ(host.givenBack[1].info, Strings::szNoAttemptInfo);
    // runUrls gives each address a comment with its index, so "c1" shows that the second URL came
    // back with its own comment and not with that of its neighbour.
    EXPECT_EQ(host.givenBack[1].comment, QStringLiteral("c1"));
    EXPECT_TRUE(host.statuses.contains(Strings::szNoAttemptInfo));
    EXPECT_FALSE(QFile::exists(localPath("a.bin")));
    EXPECT_EQ(host.closes, 1);
}

// An address with a scheme that the run does not take is refused before any transfer. The refusal
// shows one message and ends the run, so the second address, though its scheme is supported, comes
// back unexplained and no sound is played. The file scheme is tried with the proxy off and on,
// because neither setting may open a way to local files.
TEST_F(DownloadRunTest, RefusedAddressesGoBackAsUnsupportedWithTheRest) {
    const struct {
        int useProxy;
        QString url;
    } cases[] = {
        {1, QStringLiteral("gopher://127.0.0.1/1/menu")},
        {1, QStringLiteral("news://127.0.0.1/group")},
        {0, QStringLiteral("file:///etc/hostname")},
        {1, QStringLiteral("file:///etc/hostname")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        RecordingHost recorder;
        configure([&](AppSettings& s) {
            s.m_nUseProxy = c.useProxy;
            s.m_strHttpProxy = QStringLiteral("127.0.0.1");
            s.m_nHttpProxyPort = 9;
        });
        DownloadRun refused(recorder, store);
        refused.AddItem(c.url, QStringLiteral("first"));
        refused.AddItem(QStringLiteral("http://127.0.0.1:9/next.bin"), QStringLiteral("second"));
        refused.run();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, Strings::szUnsupportedMessage);
        ASSERT_EQ(recorder.givenBack.size(), 2u);
        EXPECT_EQ(recorder.givenBack[0].info, Strings::szUnsupportedInfo);
        EXPECT_EQ(recorder.givenBack[0].comment, QStringLiteral("first"));
        EXPECT_EQ(recorder.givenBack[1].url, QStringLiteral("http://127.0.0.1:9/next.bin"));
        // An empty info marks a URL that was not at fault: it only stood behind the one that ended
        // the run.
        EXPECT_EQ(recorder.givenBack[1].info, QString());
        EXPECT_EQ(recorder.givenBack[1].comment, QStringLiteral("second"));
        EXPECT_TRUE(recorder.logged.empty());
        EXPECT_TRUE(recorder.sounds.isEmpty());
        EXPECT_EQ(recorder.closes, 1);
    }
}

// A server that cannot be reached stops the whole run, so the later address is returned without an
// attempt. The single caption, for file.bin, shows that the second URL was not even announced.
TEST_F(DownloadRunTest, UnreachableUrlGoesBackWithTheUrlsAfterIt) {
    const QString unreachable =
        QStringLiteral("http://127.0.0.1:%1/file.bin").arg(ServerProcess::freePort());
    runUrls({unreachable, QStringLiteral("http://127.0.0.1:9/later.bin")});
    ASSERT_EQ(host.givenBack.size(), 2u);
    EXPECT_EQ(host.givenBack[0].url, unreachable);
    // The reason of the failure comes with the address, in the queue and the window.
    const QString info =
        Strings::szCannotOpenPrefix + unreachable + ": the server could not be reached";
    // Only the start is compared, which leaves room for further detail after the fixed wording.
    EXPECT_TRUE(host.givenBack[0].info.startsWith(info)) << host.givenBack[0].info.toStdString();
    EXPECT_EQ(host.givenBack[1].info, QString());
    EXPECT_TRUE(host.logged.empty());
    EXPECT_EQ(host.captions, QStringList{Strings::szCaptionPrefix + "file.bin"});
    EXPECT_EQ(host.statuses.first(), Strings::szConnectPrefix + "127.0.0.1...");
    // The last status line and the info in the queue have to be the same text, so the user reads
    // one reason in both places.
    EXPECT_EQ(host.statuses.last(), host.givenBack[0].info);
    EXPECT_EQ(host.closes, 1);
}

// Two retries make three attempts. The first caption carries no number and the next two end in 1
// and 2, so the number says how many attempts have already failed, not which attempt is running.
TEST_F(DownloadRunTest, RetryCaptionsCountTheFailedAttempts) {
    configure([](AppSettings& s) { s.m_nRetries = 2; });
    const QString unreachable =
        QStringLiteral("http://127.0.0.1:%1/x.iso").arg(ServerProcess::freePort());
    runUrls({unreachable});
    const QString caption = Strings::szCaptionPrefix + "x.iso";
    EXPECT_EQ(host.captions, (QStringList{caption, caption + Strings::szRetrySeparator + "1",
                                          caption + Strings::szRetrySeparator + "2"}));
    ASSERT_EQ(host.givenBack.size(), 1u);
    EXPECT_TRUE(
        host.givenBack[0].info.startsWith(Strings::szCannotOpenPrefix + unreachable + ": "));
}

// A cancelled run ends at its next open, reachable or not, however many retries are left.
TEST_F(DownloadRunTest, CancelBeforeTheRunGivesEveryUrlBack) {
    TestHttpServer server;
    server.set("/a.bin", reply("data"));
    const QString unreachable =
        QStringLiteral("http://127.0.0.1:%1/a.bin").arg(ServerProcess::freePort());
    configure([](AppSettings& s) { s.m_nRetries = 999; });
    for (const QString& url : {server.url("/a.bin"), unreachable}) {
        SCOPED_TRACE(url.toStdString());
        host.givenBack.clear();
        host.captions.clear();
        // The callback gets the run before it starts, so the cancel is already set when the first
        // address is about to be opened. With 999 retries a run that ignored the cancel would go
        // on retrying the unreachable address.
        runUrls({url, server.url("/a.bin")}, [](DownloadRun& r) { r.cancel(); });
        ASSERT_EQ(host.givenBack.size(), 2u);
        // Nothing was received, so the cancelled URL has no partial file to speak of and its info
        // stays empty, like that of the URL behind it.
        EXPECT_EQ(host.givenBack[0].info, QString());
        EXPECT_EQ(host.givenBack[1].info, QString());
        EXPECT_EQ(host.captions.size(), 1);  // no retry
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(host.logged.empty());
}

// Settings are read again when each URL starts, not once for the run. The first two URLs go
// direct, the proxy is switched on near the end of the second, and only the third may show up in
// the proxy's log. The login values stay set for the HTTP addresses too and must not disturb them.
TEST_F(DownloadRunTest, FetchesFromNginxFtpAndThroughTheProxyWithTheValuesOfEachStart) {
    NginxServer nginx;
    FtpServer ftp;
    ProxyServer proxy;
    const QByteArray one = pattern(300000, 'a'), two = pattern(70000, 'b'),
                     three = pattern(5000, 'c');
    nginx.addFile("one.bin", one);
    ftp.addFile("two.bin", two);
    nginx.addFile("three.bin", three);
    configure([&](AppSettings& s) {
        s.m_bUseLogin = 1;
        s.m_strUserName = ftp.user();
        s.m_strPassword = ftp.password();
        s.m_strHttpProxy = QStringLiteral("127.0.0.1");
        s.m_nHttpProxyPort = proxy.port();
    });
    // The proxy is switched on while the second URL runs: only the third URL sees it.
    host.onProgress = [&](const ProgressSample& sample) {
        // The second file has 70000 bytes, so this fires on the sample that completes it. The
        // third file has only 5000 bytes and cannot reach that figure.
        if (sample.received == two.size()) configure([](AppSettings& s) { s.m_nUseProxy = 1; });
    };
    runUrls({nginx.url("/one.bin"), ftp.url("/two.bin"), nginx.url("/three.bin")});

    EXPECT_EQ(local("one.bin"), one);
    EXPECT_EQ(local("two.bin"), two)
        << (host.givenBack.empty() ? std::string() : host.givenBack[0].info.toStdString());
    EXPECT_EQ(local("three.bin"), three);
    ASSERT_EQ(host.logged.size(), 3u);
    EXPECT_EQ(host.logged[2], std::make_pair(nginx.url("/three.bin"), QStringLiteral("c2")));
    EXPECT_TRUE(host.givenBack.empty());
    EXPECT_TRUE(proxy.log().contains("three.bin"));
    EXPECT_FALSE(proxy.log().contains("one.bin"));
    EXPECT_TRUE(host.statuses.contains(Strings::szDoneFormat.arg(two.size())));
    EXPECT_TRUE(host.progressShown);
    // The animation is started once for each of the three URLs, while the sound and the close
    // belong to the run as a whole and come once.
    EXPECT_EQ(host.animationPlays, 3);
    EXPECT_EQ(host.sounds.size(), 1);
    EXPECT_EQ(host.closes, 1);
}

// Through a proxy an HTTPS transfer runs in a tunnel that CONNECT opens, so there are two replies:
// the proxy's and then the server's. The length has to come from the second one, and the progress
// display being shown is the sign that it was found.
TEST_F(DownloadRunTest, HttpsThroughTheProxyKnowsItsLength) {
    NginxServer nginx(NginxServer::Tls::On);
    ProxyServer proxy;
    const QByteArray data = pattern(50000);
    nginx.addFile("secure.bin", data);
    const QByteArray oldBundle = qgetenv("CURL_CA_BUNDLE");
    // The test server's certificate is not signed by an authority that the system knows, so curl
    // is pointed at the server's own CA file for this run.
    qputenv("CURL_CA_BUNDLE", nginx.caFile().toLocal8Bit());
    configure([&](AppSettings& s) {
        s.m_nUseProxy = 1;
        s.m_strHttpProxy = QStringLiteral("127.0.0.1");
        s.m_nHttpProxyPort = proxy.port();
    });
    runUrls({nginx.url("/secure.bin")});
    // The environment belongs to the whole process, so it is put back before the checks, where a
    // failed ASSERT would leave the test early. A null value means that the variable was not set
    // before and has to be removed, not set to empty.
    oldBundle.isNull() ? qunsetenv("CURL_CA_BUNDLE") : qputenv("CURL_CA_BUNDLE", oldBundle);

    EXPECT_EQ(local("secure.bin"), data);
    EXPECT_TRUE(host.progressShown);
    ASSERT_FALSE(host.samples.empty());
    EXPECT_TRUE(proxy.log().contains("CONNECT"));
    EXPECT_EQ(host.logged.size(), 1u);
}

// Login may be switched on while both fields are blank. The transfer then has to work as it does
// without a login, instead of failing over the missing name.
TEST_F(DownloadRunTest, LoginWithAnEmptyUserNameStillFetches) {
    NginxServer nginx;
    nginx.addFile("open.txt", "hello");
    configure([](AppSettings& s) {
        s.m_bUseLogin = 1;
        s.m_strUserName.clear();
        s.m_strPassword.clear();
    });
    runUrls({nginx.url("/open.txt")});
    EXPECT_EQ(local("open.txt"), QByteArray("hello"));
    EXPECT_EQ(host.logged.size(), 1u);
}

TEST_F(DownloadRunTest, CancelWhileDataFlowsKeepsThePartialFile) {
    TestHttpServer server;
    const QByteArray body = pattern(200000);
    // At 1024 bytes every 5 ms the body takes about 196 pieces, or roughly one second, which
    // leaves the cancel plenty of time to land while data still flows.
    server.set("/slow.bin", reply(body, [&](HttpBehaviour& b) {
                   b.trickleBytes = 1024;
                   b.trickleMs = 5;
               }));
    host.onProgress = [&](const ProgressSample& sample) {
        // The cancel comes from inside the progress callback, that is, while the run is at work.
        // The fixture's run pointer gives access to the run that runUrls has started.
        if (sample.received >= 4096) run->cancel();
    };
    runUrls({server.url("/slow.bin"), server.url("/slow.bin")});
    ASSERT_EQ(host.givenBack.size(), 2u);
    const QByteArray partial = local("slow.bin");
    // The cancelled URL says what its file holds; the one not begun says nothing.
    EXPECT_EQ(host.givenBack[0].info, Strings::szCancelledPartFormat.arg(partial.size()));
    EXPECT_EQ(host.givenBack[1].info, QString());
    EXPECT_TRUE(host.logged.empty());
    EXPECT_GE(partial.size(), 4096);
    EXPECT_LT(partial.size(), body.size());
    // The partial file must be an exact beginning of the body, as a later resume can only build on
    // bytes that are in the right place.
    EXPECT_TRUE(body.startsWith(partial));
}

TEST_F(DownloadRunTest, FiguresFollowTheAttemptsClock) {
    TestHttpServer server;
    // Pieces of 1024 bytes sent 20 ms apart make the reads stop at each multiple of 1024, so that
    // a sample with exactly 2048 bytes exists for the search below.
    server.set("/four.bin", reply(pattern(4096), [&](HttpBehaviour& b) {
                   b.trickleBytes = 1024;
                   b.trickleMs = 20;
               }));
    // The attempt starts at 1000; every later reading of the clock says two seconds on.
    qint64 readings = 0;
    // The injected clock counts whole seconds. Its first reading is the start of the attempt, so
    // with 1000 and then 1002 every later sample sees two seconds gone, however fast the machine
    // is.
    runUrls({server.url("/four.bin")}, [&](DownloadRun& r) {
        r.setClock([&] { return readings++ == 0 ? qint64(1000) : qint64(1002); });
    });
    ASSERT_EQ(local("four.bin").size(), 4096);
    const auto half = std::find_if(host.samples.begin(), host.samples.end(),
                                   [](const ProgressSample& s) { return s.received == 2048; });
    ASSERT_NE(half, host.samples.end());
    // The rate is in bits per second: 2048 bytes in 2 seconds make 2048 * 8 / 2 = 8192. The other
    // 2048 bytes are 16384 bits, which at that rate need 2 more seconds, and half of 4096 bytes
    // puts the bar at 50.
    EXPECT_EQ(half->rate, 8192);
    EXPECT_EQ(half->position, 50);
    EXPECT_EQ(half->secondsLeft, 2);
    EXPECT_EQ(host.samples.back().received, 4096);
    EXPECT_EQ(host.samples.back().position, 100);
    EXPECT_EQ(host.samples.back().secondsLeft, 0);
    EXPECT_EQ(host.statuses.last(), Strings::szDoneFormat.arg(4096));
}

// While the attempt's first second lasts the rate is 0 and the bar waits; a transfer that ends
// in it still shows its final figures, and the caption its percentage.
TEST_F(DownloadRunTest, ATransferEndingInItsFirstSecondShowsItsFinalFigures) {
    TestHttpServer server;
    server.set("/four.bin", reply(pattern(4096)));
    runUrls({server.url("/four.bin")},
            [](DownloadRun& r) { r.setClock([] { return qint64(5000); }); });
    // Two samples are the least that lets the loop below check something: it runs over all but the
    // last, which alone carries the final figures.
    ASSERT_GE(host.samples.size(), 2u);
    for (auto s = host.samples.begin(); s + 1 != host.samples.end(); ++s) {
        EXPECT_EQ(s->rate, 0);
        EXPECT_FALSE(s->position.has_value());
        EXPECT_FALSE(s->secondsLeft.has_value());
    }
    const ProgressSample& last = host.samples.back();
    EXPECT_EQ(last.received, 4096);
    EXPECT_EQ(last.contentLength, 4096);
    EXPECT_EQ(last.position, 100);
    // The clock never moves, so the elapsed time is 0 and cannot be divided by. The final rate
    // comes out as if one full second had passed: 4096 * 8 = 32768 bits per second.
    EXPECT_EQ(last.rate, 4096 * 8);
    EXPECT_EQ(last.secondsLeft, 0);
    EXPECT_TRUE(host.progressShown);
    EXPECT_EQ(host.captions.last(), Strings::szPercentCaptionFormat.arg(100).arg("four.bin"));
}

// The rate of a resumed transfer counts only the bytes this attempt brought.
TEST_F(DownloadRunTest, AResumesRateCountsOnlyTheNewBytes) {
    NginxServer nginx;
    const QByteArray data = pattern(300000);
    nginx.addFile("part.bin", data);
    writeFile(localPath("part.bin"), data.left(200000));
    // Policy 2 resumes: the local 200000 bytes are the start of the server's file, so only the
    // last 100000 have to be fetched.
    configure([](AppSettings& s) { s.m_nExistingFile = 2; });
    qint64 readings = 0;
    runUrls({nginx.url("/part.bin")}, [&](DownloadRun& r) {
        r.setClock([&] { return readings++ == 0 ? qint64(1000) : qint64(1010); });
    });
    ASSERT_EQ(local("part.bin"), data);
    const ProgressSample& last = host.samples.back();
    EXPECT_EQ(last.received, 300000);
    // Ten seconds on the clock and 100000 new bytes give 80000 bits per second. Counting the
    // 200000 bytes that were already there would give 240000. The received figure and the position
    // still speak of the whole file.
    EXPECT_EQ(last.rate, 100000 / 10 * 8);
    EXPECT_EQ(last.position, 100);
}

// Each URL reports its way: connecting, downloading, then its end with the reason. With boxes,
// the error page's box is waited for and ends the run; without, the run goes on.
TEST_F(DownloadRunTest, EveryUrlReportsItsStates) {
    NginxServer nginx;
    nginx.addFile("a.bin", pattern(5000));
    using S = ItemReport::State;
    const struct {
        int boxes;
        std::vector<std::pair<int, S>> expected;
    } cases[] = {
        {1,
         {{0, S::Connecting},
          {0, S::Downloading},
          {0, S::Done},
          {1, S::Connecting},
          {1, S::Downloading},
          {1, S::WaitingForUser},
          {1, S::Failed},
          {2, S::Cancelled}}},
        {0,
         {{0, S::Connecting},
          {0, S::Downloading},
          {0, S::Done},
          {1, S::Connecting},
          {1, S::Downloading},
          {1, S::Failed},
          {2, S::Connecting},
          {2, S::Downloading},
          {2, S::Failed}}},
    };
    // Neither missing.bin nor later.bin exists on the server. With boxes the run ends at the first
    // of them and later.bin is reported as Cancelled without ever connecting; without boxes
    // later.bin gets its own attempt and fails by itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes);
        host.reports.clear();
        host.messages.clear();
        host.statuses.clear();
        // The file from the case before has to go, or the name would be taken and the path checked
        // below would carry a number.
        QFile::remove(localPath("a.bin"));
        configure([&](AppSettings& s) { s.m_bShowErrorBoxes = c.boxes; });
        runUrls({nginx.url("/a.bin"), nginx.url("/missing.bin"), nginx.url("/later.bin")});
        std::vector<std::pair<int, S>> seen;
        for (const ItemReport& r : host.reports) seen.emplace_back(r.index, r.state);
        EXPECT_EQ(seen, c.expected);
        const ItemReport& done = host.reports[2];
        EXPECT_EQ(done.fileName, "a.bin");
        EXPECT_EQ(done.path, localPath("a.bin"));
        EXPECT_EQ(done.received, 5000);
        EXPECT_EQ(done.contentLength, 5000);
        // WaitingForUser adds one report before the failure, which moves Failed from place 5 to
        // place 6 when boxes are on.
        const ItemReport& failed = host.reports[c.boxes ? 6 : 5];
        EXPECT_EQ(failed.reason, Strings::szErrorPageStatusFormat.arg(404));
        // The server's own page is kept with the failure.
        EXPECT_TRUE(failed.details.contains("404")) << qPrintable(failed.details);
        // The setting doubles as the expected count: one box when it is 1, and none when it is 0
        // although two URLs fail.
        EXPECT_EQ(host.messages.size(), size_t(c.boxes));
        EXPECT_EQ(host.statuses.contains(Strings::szWaitingForMessage), c.boxes == 1);
    }
}

// The existing-file policies against real servers. Anything of the name counts as taken, an
// empty file too.
TEST_F(DownloadRunTest, NewNamePolicyPicksTheFirstFreeName) {
    NginxServer nginx;
    const QByteArray data = pattern(3000);
    nginx.addFile("f.bin", data);
    writeFile(localPath("f.bin"), "older");
    writeFile(localPath("1_f.bin"), "");
    // With both f.bin and 1_f.bin on disk the number goes up until a name is free, which gives
    // 2_f.bin. The two older files must keep their content, the empty one included.
    runUrls({nginx.url("/f.bin")});
    EXPECT_EQ(local("f.bin"), QByteArray("older"));
    EXPECT_EQ(local("1_f.bin"), QByteArray());
    EXPECT_EQ(local("2_f.bin"), data);
    EXPECT_EQ(host.logged.size(), 1u);
}

// A directory stands where the local file should go, so the URL cannot be saved. Such a failure
// concerns this one name and not the network, so the run carries on with the next address.
TEST_F(DownloadRunTest, UnusableLocalNamesFailLocallyAndTheRunGoesOn) {
    NginxServer nginx;
    nginx.addFile("taken", "x");
    nginx.addFile("good.bin", "good");
    ASSERT_TRUE(QDir(downloads.path()).mkdir("taken"));
    // The message names the resolved path. A temporary directory reached through a symbolic link
    // would not match unless it is resolved here in the same way.
    const QString dir = QFileInfo(downloads.path()).canonicalFilePath() + u'/';
    configure([](AppSettings& s) { s.m_nExistingFile = 0; });
    runUrls({nginx.url("/taken"), nginx.url("/good.bin")});
    ASSERT_EQ(host.givenBack.size(), 1u);
    EXPECT_EQ(host.givenBack[0].info,
              Strings::szCannotOpenPrefix + dir + "taken: " + Strings::szNotAFile);
    EXPECT_EQ(local("good.bin"), QByteArray("good"));
    // Only the URL that arrived is logged.
    ASSERT_EQ(host.logged.size(), 1u);
    EXPECT_EQ(host.logged[0].first, nginx.url("/good.bin"));
    EXPECT_EQ(host.closes, 1);
}

// Every attempt of a URL goes on with the file that its first attempt chose.
TEST_F(DownloadRunTest, RetriesOfAResetTransferKeepOneFile) {
    // The server resets the connection after 2000 bytes on each request. The first attempt finds
    // r.bin taken and picks 1_r.bin, and the five retries must go back to that file; choosing
    // afresh each time would leave 2_r.bin, 3_r.bin and so on.
    TestHttpServer server;
    const QByteArray body = pattern(5000);
    server.set("/r.bin", reply(body, [&](HttpBehaviour& b) { b.resetAt = 2000; }));
    writeFile(localPath("r.bin"), "someone else's");
    configure([](AppSettings& s) { s.m_nRetries = 5; });
    runUrls({server.url("/r.bin")});
    // Five retries after the first attempt make six requests.
    EXPECT_EQ(server.requests().size(), 6);
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files), (QStringList{"1_r.bin", "r.bin"}));
    EXPECT_EQ(local("r.bin"), QByteArray("someone else's"));
    EXPECT_EQ(local("1_r.bin"), body.left(2000));
    // The caption shows the name in use on disk, with its number, and not the name in the address.
    EXPECT_TRUE(host.captions.contains(Strings::szCaptionPrefix + "1_r.bin" +
                                       Strings::szRetrySeparator + "5"));
}

TEST_F(DownloadRunTest, OverwriteOfALongerFileLeavesExactlyTheNewContent) {
    NginxServer nginx;
    configure([](AppSettings& s) { s.m_nExistingFile = 3; });
    // The old file has 10000 bytes, so writing 5 bytes over its start without cutting it would
    // leave 9995 old ones behind. The empty body is the sharper case: no data arrives that could
    // trigger the cut, yet the file must end up empty and count as done.
    for (const QByteArray& content : {QByteArray("short"), QByteArray()}) {
        SCOPED_TRACE(content.toStdString());
        nginx.addFile("o.txt", content);
        writeFile(localPath("o.txt"), pattern(10000));
        runUrls({nginx.url("/o.txt")});
        EXPECT_EQ(local("o.txt"), content);
    }
    EXPECT_EQ(host.logged.size(), 2u);
}

// Resuming has to work the same over HTTP and FTP. The local 30000 bytes are the start of the
// 100000 on the server, and the progress begins at 30000 and never falls below it, so the bar does
// not start again from zero.
TEST_F(DownloadRunTest, ResumeCompletesAnExistingFileFromItsSize) {
    NginxServer nginx;
    FtpServer ftp;
    const QByteArray data = pattern(100000);
    nginx.addFile("big.bin", data);
    ftp.addFile("big.bin", data);
    configure([&](AppSettings& s) {
        s.m_nExistingFile = 2;
        s.m_bUseLogin = 1;
        s.m_strUserName = ftp.user();
        s.m_strPassword = ftp.password();
    });
    const struct {
        const char* name;
        QString url;
    } cases[] = {{"http", nginx.url("/big.bin")}, {"ftp", ftp.url("/big.bin")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.samples.clear();
        // Deleting the file, and not just rewriting it, also drops any extended attributes left on
        // it by the case before, so both cases start from a plain partial file.
        QFile::remove(localPath("big.bin"));
        writeFile(localPath("big.bin"), data.left(30000));
        runUrls({c.url});
        EXPECT_EQ(local("big.bin"), data);
        ASSERT_FALSE(host.samples.empty());
        EXPECT_EQ(host.samples.front().received, 30000);
        for (const ProgressSample& sample : host.samples) EXPECT_GE(sample.received, 30000);
    }
    // A right file alone would not prove a resume, since fetching everything again gives the same
    // bytes. Status 206 in the server's log shows that it was asked for a range and sent only that
    // part.
    EXPECT_TRUE(nginx.accessLog().contains(" 206 "));
}

// A longer local file without a record of its origin is not this download's partial file.
TEST_F(DownloadRunTest, ResumeOfALongerUnrecordedFileTakesANewName) {
    TestHttpServer server;
    const QByteArray data = pattern(20000, 'k');
    server.set("/whole.bin",
               reply(data, [&](HttpBehaviour& b) { b.ranges = HttpBehaviour::Ranges::Ignore; }));
    // The local file has 30000 bytes and the server's only 20000, so there is nothing to continue.
    // Cutting or replacing it would destroy data that may belong to something else, so it stays as
    // it is and the download goes to 1_whole.bin.
    writeFile(localPath("whole.bin"), pattern(30000, 'A'));
    configure([](AppSettings& s) { s.m_nExistingFile = 2; });
    runUrls({server.url("/whole.bin")});
    EXPECT_EQ(local("whole.bin"), pattern(30000, 'A'));
    EXPECT_EQ(local("1_whole.bin"), data);
}

// A full disk is not mended by another attempt: the URL ends at once with the system's reason.
TEST_F(DownloadRunTest, AWriteErrorEndsTheUrlAtOnceAndTheRunGoesOn) {
    NginxServer nginx;
    nginx.addFile("full.bin", pattern(200000));
    nginx.addFile("next.txt", "next");
    // One retry is allowed on purpose: the single request in the server's log and the missing
    // retry caption then prove that the run chose not to use it.
    configure([](AppSettings& s) { s.m_nRetries = 1; });
    {
        // The limit makes the write past byte 100000 fail with EFBIG, which stands in for a full
        // disk. The block ends it before the checks, and next.txt fits well below it.
        FileSizeLimit limit(100000);
        runUrls({nginx.url("/full.bin"), nginx.url("/next.txt")});
    }
    ASSERT_EQ(host.givenBack.size(), 1u);
    EXPECT_TRUE(host.givenBack[0].info.startsWith(Strings::szCannotWritePrefix))
        << host.givenBack[0].info.toStdString();
    EXPECT_TRUE(host.givenBack[0].info.endsWith(qt_error_string(EFBIG)))
        << host.givenBack[0].info.toStdString();
    EXPECT_EQ(local("full.bin").size(), 100000);  // what fitted stays
    EXPECT_FALSE(host.captions.contains(Strings::szCaptionPrefix + "full.bin" +
                                        Strings::szRetrySeparator + "1"));
    EXPECT_EQ(nginx.accessLog().count("full.bin"), 1);
    ASSERT_EQ(host.logged.size(), 1u);
    EXPECT_EQ(local("next.txt"), QByteArray("next"));
}

// Error pages.
TEST_F(DownloadRunTest, ARealNotFoundPageEndsTheRunWithAMessage) {
    // A 404 is final, so the box carries the error icon and the run stops there. The page's body
    // is not saved under the wanted name: "<missing>" is what the fixture's local returns when
    // there is no such file.
    NginxServer nginx;
    nginx.addFile("after.bin", "after");
    runUrls({nginx.url("/missing.bin"), nginx.url("/after.bin")});
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, Strings::szErrorPageCaption);
    EXPECT_EQ(host.messages[0].style, Modal::MbOk | Modal::MbIconHand | Modal::MbOwnerModal);
    EXPECT_TRUE(host.messages[0].text.contains("404"));
    ASSERT_EQ(host.givenBack.size(), 2u);
    EXPECT_EQ(host.givenBack[0].info, Strings::szErrorPageStatusFormat.arg(404));
    EXPECT_EQ(host.givenBack[1].info, QString());
    EXPECT_TRUE(host.logged.empty());
    EXPECT_EQ(local("missing.bin"), QByteArray("<missing>"));
}

TEST_F(DownloadRunTest, ABusyPageIsRetriedAndEndsAsAnErrorPageOnTheLastAttempt) {
    TestHttpServer server;
    server.set("/busy", reply("<html><h1>503 Service Temporarily Unavailable</h1></html>",
                              [&](HttpBehaviour& b) { b.status = 503; }));
    configure([](AppSettings& s) { s.m_nRetries = 2; });
    runUrls({server.url("/busy")});
    // A 503 may pass, so it is tried three times. The first two replies are swallowed silently and
    // only the last one brings up a box, this time without the error icon.
    EXPECT_EQ(server.requests().size(), 3);
    const QString caption = Strings::szCaptionPrefix + "busy";
    EXPECT_EQ(host.captions, (QStringList{caption, caption + Strings::szRetrySeparator + "1",
                                          caption + Strings::szRetrySeparator + "2"}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].style, Modal::MbOk | Modal::MbOwnerModal);
    EXPECT_TRUE(host.messages[0].text.contains("Service Temporarily Unavailable"));
    // The message shows the text of the page with its tags taken out.
    EXPECT_FALSE(host.messages[0].text.contains("<h1>"));
    ASSERT_EQ(host.givenBack.size(), 1u);
    EXPECT_EQ(host.givenBack[0].info, Strings::szErrorPageStatusFormat.arg(503));
}

// The check sees the blocks of 1024 bytes that a transfer reads while at most 1024 bytes came
// before (a resumed part counts): a marker is found only wholly inside one of them. The server
// sends the body in pieces of `trickle` bytes, so each read ends where a piece does.
TEST_F(DownloadRunTest, PageCheckCoversTheEarlyBlocksOnly) {
    // The marker is put in upper case to show that the search ignores the case of letters.
    const QByteArray marker = QByteArray(ErrorPageCheck::FatalMarkers[0]).toUpper();
    const auto markerAt = [&](qint64 at) { return pattern(at) + marker + pattern(400); };
    // Two values below zero stand for results that are not a byte count: kNone for no local file
    // at all, and kWhole for the complete body.
    constexpr qint64 kNone = -1, kWhole = -2;
    // With 600 bytes and then a marker, the second read starts with 600 bytes received, not more
    // than 1024, so it is checked; the page is found and only the 600 bytes written earlier stay.
    // A marker starting at 1019 is split between the first two blocks, so neither holds it whole.
    // One starting at 2048 lies in the third block, which begins with 2048 bytes received and is
    // no longer looked at.
    const struct {
        const char* name;
        QByteArray body;
        int trickle;
        qint64 resumedFrom;  // bytes of the file on disk before the run
        bool errorPage;
        qint64 kept;  // bytes of the local file afterwards
    } cases[] = {
        {"marker in another letter case", "<h1>" + marker + "</h1>", 0, 0, true, kNone},
        {"600 clean bytes, then a marker", markerAt(600), 600, 0, true, 600},
        {"one full block, then a marker", markerAt(1024), 1024, 0, true, 1024},
        {"a marker at the end of the second block", markerAt(2048 - marker.size()), 2048, 0, true,
         1024},
        {"a marker across 1024", markerAt(1024 - 5), 2048, 0, false, kWhole},
        {"a marker across 2048", markerAt(2048 - 5), 4096, 0, false, kWhole},
        {"two full blocks, then a marker", markerAt(2048), 1024, 0, false, kWhole},
        // A short local file is compared from the server's first byte on; received starts at
        // its size.
        {"a marker in the first block of a resumed part", markerAt(700), 1024, 500, true, 500},
        {"a marker in the second block of a resumed part", markerAt(1400), 1024, 500, true, 1024},
        {"a part resumed after 1024 bytes", markerAt(1100), 1024, 1030, false, kWhole},
    };
    configure([](AppSettings& s) { s.m_nExistingFile = 2; });  // resume
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        server.set("/page.html", reply(c.body, [&](HttpBehaviour& b) {
                       b.trickleBytes = c.trickle;
                       // The gap of 60 ms keeps the pieces apart; if two of them met in the
                       // socket, a read could run across the boundary that the case depends on.
                       b.trickleMs = 60;
                   }));
        // With 500 bytes on disk a marker at 700 is inside the first block, and the local part
        // stays at 500. A marker at 1400 is in the second block, which starts with 1024 received
        // and is still checked, so 1024 bytes stay. With 1030 bytes on disk the count is past 1024
        // from the start, so the marker at 1100 goes unnoticed.
        if (c.resumedFrom > 0) writeFile(localPath("page.html"), c.body.left(c.resumedFrom));
        RecordingHost recorder;
        DownloadRun checked(recorder, store);
        checked.AddItem(server.url("/page.html"), QString());
        checked.run();
        EXPECT_EQ(recorder.messages.size(), c.errorPage ? 1u : 0u);
        EXPECT_EQ(recorder.logged.size(), c.errorPage ? 0u : 1u);
        const qint64 kept = c.kept == kWhole ? c.body.size() : c.kept;
        EXPECT_EQ(local("page.html"), kept >= 0 ? c.body.left(kept) : QByteArray("<missing>"));
        QFile::remove(localPath("page.html"));
    }
}

// Past the checked blocks the run reads in large blocks: a file of several mebibytes arrives
// byte for byte, in far fewer reads than blocks of 1024 bytes would take, with right figures.
TEST_F(DownloadRunTest, ALargeFileArrivesWholeInLargeReads) {
    NginxServer nginx;
    // The odd 777 bytes keep the size from being a multiple of the block size, so the last read is
    // a short one.
    const QByteArray data = pattern(5 * 1024 * 1024 + 777);
    nginx.addFile("large.bin", data);
    runUrls({nginx.url("/large.bin")});
    EXPECT_EQ(local("large.bin"), data);
    ASSERT_FALSE(host.samples.empty());
    // Each sample stands for a step of the transfer. There must be fewer than half as many as the
    // file has blocks of kBlockSize; for blocks of 1024 bytes that limit is 5120 / 2 = 2560.
    EXPECT_LT(host.samples.size(), std::size_t(data.size() / DownloadRun::kBlockSize / 2));
    const ProgressSample& last = host.samples.back();
    EXPECT_EQ(last.received, data.size());
    EXPECT_EQ(last.contentLength, data.size());
    EXPECT_EQ(last.position, 100);
    EXPECT_EQ(last.secondsLeft, 0);
    EXPECT_GT(last.rate.value_or(0), 0);
    // The received count may stand still between two samples but must never go back.
    for (std::size_t i = 1; i < host.samples.size(); ++i)
        EXPECT_GE(host.samples[i].received, host.samples[i - 1].received);
}

// A big transfer (its receiving thread, the space taken ahead) keeps the rules of the local
// file: a resume continues it, writing over goes through a beside file that takes the name
// once it holds more, a full disk ends the URL at once with the system's reason and what
// fitted, a cancel keeps the partial file; no hidden file stays behind.
TEST_F(DownloadRunTest, BigTransfersKeepTheRulesOfTheLocalFile) {
    NginxServer nginx;
    const qint64 mib = 1024 * 1024;
    const QByteArray data = pattern(24 * mib + 333);
    nginx.addFile("big.bin", data);
    const struct {
        const char* what;
        int policy;
        QByteArray existing;  // the local file before the run, none when empty
        rlim_t sizeLimit;     // 0: none
        qint64 cancelAt;      // -1: none
        qint64 kept;          // the bytes of `data` the file holds after the run
    } cases[] = {
        {"new file", 1, {}, 0, -1, data.size()},
        {"resume", 2, data.left(3 * mib + 5), 0, -1, data.size()},
        {"write over a longer file", 0, QByteArray(30 * mib, 'x'), 0, -1, data.size()},
        {"disk full", 1, {}, 10 * mib + 5, -1, 10 * mib + 5},
        {"cancel", 1, {}, 0, 6 * mib, -1},
    };
    // The sizes are chosen off the MiB boundaries (3 MiB + 5, 10 MiB + 5, 24 MiB + 333), so a slip
    // in rounding to blocks would show. The file written over is 6 MiB longer than the new one
    // less 333 bytes, so an uncut tail would show as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(localPath("big.bin"));
        if (!c.existing.isEmpty()) writeFile(localPath("big.bin"), c.existing);
        configure([&](AppSettings& s) { s.m_nExistingFile = c.policy; });
        host.givenBack.clear();
        host.onProgress = [&](const ProgressSample& sample) {
            if (c.cancelAt >= 0 && sample.received >= c.cancelAt) run->cancel();
        };
        {
            // The optional puts a limit in force only for the case that has one, and leaving the
            // block lifts it before the result is read.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit > 0) limit.emplace(c.sizeLimit);
            runUrls({nginx.url("/big.bin")});
        }
        const QByteArray kept = local("big.bin");
        if (c.kept >= 0) {
            EXPECT_EQ(kept.size(), c.kept);
        } else {
            // Where the cancel lands depends on timing, so only a range is checked: at least the 6
            // MiB at which it was asked for, and less than the whole file.
            EXPECT_GE(kept.size(), c.cancelAt);
            EXPECT_LT(kept.size(), data.size());
        }
        // Whatever the length, the content must be the start of the data, so space taken ahead may
        // not remain as a run of wrong bytes. Comparing inside EXPECT_TRUE also keeps a failure
        // from printing many MiB.
        EXPECT_TRUE(kept == data.left(kept.size()));
        EXPECT_EQ(host.givenBack.size(), kept.size() == data.size() ? 0u : 1u);
        if (c.sizeLimit > 0 && !host.givenBack.empty()) {
            EXPECT_TRUE(host.givenBack[0].info.endsWith(qt_error_string(EFBIG)))
                << host.givenBack[0].info.toStdString();
        }
        // Listing hidden files too means that a helper file left beside big.bin would be seen.
        EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"big.bin"});
    }
    EXPECT_TRUE(nginx.accessLog().contains(" 206 "));
}

// Each hostile reply ends without a corrupt file and without a false Done: the URL is retried
// or goes back with a reason. A second, good URL shows whether the run went on.
TEST_F(DownloadRunTest, HostileServersNeverGiveAFalseDone) {
    // Exact means that the run recovers and the file equals the body. BackGoesOn means that the
    // transfer broke off, so the URL goes back and the next one is fetched. BackEndsRun means that
    // the reply was refused before any of its body was used, which ends the run like an
    // unreachable server.
    enum class End { Exact, BackGoesOn, BackEndsRun };
    const QByteArray body = pattern(8000);
    const HttpBehaviour negative = reply(body, [&](HttpBehaviour& b) {
        b.length = HttpBehaviour::Length::Literal;
        b.literalLength = "-5";
    });
    const HttpBehaviour notNumber = reply(body, [&](HttpBehaviour& b) {
        b.length = HttpBehaviour::Length::Literal;
        b.literalLength = "lots";
    });
    const struct {
        const char* name;
        HttpBehaviour behaviour;
        int existingFile;  // 2 resumes a partial file of this URL that differs from the body
        End end;
        QString infoStart;
    } cases[] = {
        {"body cut short", reply(body, [&](HttpBehaviour& b) { b.cutAt = 3000; }), 1,
         End::BackGoesOn, "Broke off after 3000 bytes"},
        {"reset mid-body", reply(body, [&](HttpBehaviour& b) { b.resetAt = 3000; }), 1,
         End::BackGoesOn, "Broke off after 3000 bytes"},
        {"stall past the receive time-out",
         reply(body, [&](HttpBehaviour& b) { b.stallAt = 3000; }), 1, End::BackGoesOn,
         "Broke off after 3000 bytes"},
        {"200 answer to a range",
         reply(body, [&](HttpBehaviour& b) { b.ranges = HttpBehaviour::Ranges::Ignore; }),
         2,
         End::Exact,
         {}},
        {"206 with a wrong start",
         reply(body, [&](HttpBehaviour& b) { b.ranges = HttpBehaviour::Ranges::WrongStart; }),
         2,
         End::Exact,
         {}},
        {"416 to a range",
         reply(body, [&](HttpBehaviour& b) { b.ranges = HttpBehaviour::Ranges::Unsatisfiable; }),
         2,
         End::Exact,
         {}},
        {"redirect to file://", HttpBehaviour::redirect("file:///etc/passwd"), 1, End::BackEndsRun,
         Strings::szCannotOpenPrefix},
        {"endless redirect loop", HttpBehaviour::redirect("/bad"), 1, End::BackEndsRun,
         Strings::szCannotOpenPrefix},
        {"huge header", reply(body, [&](HttpBehaviour& b) { b.hugeHeaderBytes = 300000; }), 1,
         End::BackEndsRun, Strings::szCannotOpenPrefix},
        {"negative Content-Length", negative, 1, End::BackEndsRun, Strings::szCannotOpenPrefix},
        {"Content-Length not a number", notNumber, 1, End::BackEndsRun,
         Strings::szCannotOpenPrefix},
    };
    configure([](AppSettings& s) {
        s.m_nRetries = 1;
        // The stalled server sends nothing more and does not close, so each of the two attempts
        // lasts until this time-out runs out. A short one keeps the test quick.
        s.m_nReceiveTimeout = 1;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        server.set("/bad", c.behaviour);
        server.set("/good.txt", reply("good"));
        const QDir dir(downloads.path());
        // A file named bad left by the case before would count as taken and change the local name
        // or the bytes compared.
        for (const QString& name : dir.entryList(QDir::Files)) QFile::remove(dir.filePath(name));
        if (c.existingFile == 2) {
            writeFile(localPath("bad"), pattern(6000, 'Q'));
            // The attribute records which address the partial file came from and so makes it this
            // download's own, unlike the longer file without a record, which is left alone. Its
            // 6000 bytes differ from the body, so the exact result shows that none of them
            // survived the unusable range reply.
            setAttribute(localPath("bad"), "user.xdg.origin.url", server.url("/bad").toUtf8());
        }
        configure([&](AppSettings& s) { s.m_nExistingFile = c.existingFile; });

        RecordingHost recorder;
        DownloadRun hostile(recorder, store);
        // This run is built directly and not by runUrls, so it sets its own short waits after an
        // address and before a retry.
        hostile.setPauseAfterItem(0ms);
        hostile.setRetryBase(1ms);
        hostile.AddItem(server.url("/bad"), QString());
        hostile.AddItem(server.url("/good.txt"), QString());
        hostile.run();

        const bool goesOn = c.end != End::BackEndsRun;
        // The good file is the witness: it is on disk only if the run got past the bad address.
        EXPECT_EQ(local("good.txt"), goesOn ? QByteArray("good") : QByteArray("<missing>"));
        QStringList logged;
        for (const auto& entry : recorder.logged) logged << entry.first;
        if (c.end == End::Exact) {
            EXPECT_EQ(local("bad"), body);
            EXPECT_TRUE(logged.contains(server.url("/bad")));
            EXPECT_TRUE(recorder.givenBack.empty());
            continue;
        }
        EXPECT_FALSE(logged.contains(server.url("/bad")));
        ASSERT_FALSE(recorder.givenBack.empty());
        EXPECT_EQ(recorder.givenBack[0].url, server.url("/bad"));
        EXPECT_TRUE(recorder.givenBack[0].info.startsWith(c.infoStart))
            << recorder.givenBack[0].info.toStdString();
        // Whatever stays on disk has to be a true beginning of the body, or there must be no file
        // at all. These cases start without a local file, so nothing older can be mistaken for it.
        EXPECT_TRUE(body.startsWith(local("bad")) || local("bad") == "<missing>");
        if (c.end == End::BackGoesOn) {
            EXPECT_EQ(server.requests().count(), 3);  // two attempts and the good URL
        }
    }
}

// The HTTP status alone is enough to make a reply an error page, whether its body has harmless
// text or is empty. Without this an empty 404 would pass as a finished download of 0 bytes.
TEST_F(DownloadRunTest, AnErrorStatusWithoutMarkersIsAnErrorPage) {
    const struct {
        int status;
        bool retried;
    } cases[] = {{404, false}, {410, false}, {429, true}, {502, true}};
    configure([](AppSettings& s) { s.m_nRetries = 1; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        TestHttpServer server;
        server.set("/custom", reply("<p>Sorry, nothing to see.</p>",
                                    [&](HttpBehaviour& b) { b.status = c.status; }));
        server.set("/empty", reply({}, [&](HttpBehaviour& b) { b.status = c.status; }));
        for (const char* path : {"/custom", "/empty"}) {
            RecordingHost recorder;
            DownloadRun run404(recorder, store);
            run404.setPauseAfterItem(0ms);
            run404.setRetryBase(1ms);
            run404.AddItem(server.url(path), QString());
            run404.run();
            ASSERT_EQ(recorder.givenBack.size(), 1u) << path;
            EXPECT_EQ(recorder.givenBack[0].info, Strings::szErrorPageStatusFormat.arg(c.status));
            EXPECT_TRUE(recorder.logged.empty());
            // Even for a status that is retried there is one box in the whole run, shown after the
            // last attempt.
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_TRUE(recorder.messages[0].text.contains(QString::number(c.status)));
        }
        // Both paths share one server, so the requests add up: 429 and 502 take two attempts for
        // each path, 4 in all, while 404 and 410 are final after one each, 2 in all.
        EXPECT_EQ(server.requests().size(), c.retried ? 4 : 2);
    }
}
