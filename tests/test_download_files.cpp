// The local side of downloads end to end: one file per download, no debris, the folder, links,
// names and resumes, against real servers on 127.0.0.1.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <thread>

#include <sys/xattr.h>

#include "app/AppSettingsStore.h"
#include "engine/DownloadRun.h"
#include "engine/FileOrigin.h"
#include "res/EnginePartsStrings.h"
#include "res/EngineStrings.h"
#include "res/QueueStrings.h"
#include "tests/support/DownloadRunFixture.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/FtpServer.h"
#include "tests/support/NginxServer.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestHttpServer.h"

using namespace std::chrono_literals;

namespace {

// A file that cannot be opened reads as "<missing>", not as empty bytes, so an absent file and a
// zero-length one give different results. ALinkWithTheNameIsNeverWrittenThrough needs this to tell
// a dangling target from an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An attribute that is absent or longer than the 4096-byte buffer makes getxattr return a negative
// size and reads as empty here. An attribute that exists with no value reads the same, so an empty
// result alone does not prove absence.
QByteArray attribute(const QString& path, const char* name) {
    QByteArray value(4096, Qt::Uninitialized);
    const ssize_t size =
        ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    return size < 0 ? QByteArray() : value.left(size);
}

}  // namespace

// GoogleTest builds a new fixture for each test, so folder, settings and recordings start fresh
// there. Within one test they persist: loops over cases have to clear the folder and set the
// policy again themselves.
class DownloadFilesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no download starts without a
    // temporary folder. The store is pointed at that folder before a test makes its own changes.
    void SetUp() override {
        ASSERT_TRUE(downloads.isValid());
        store.update([this](AppSettings& s) { useEngineTestSettings(s, downloads.path()); });
    }

    // Changes add up in the one store that the runs are given. A setting made for one case stays
    // in force until another call replaces it.
    void configure(const std::function<void(AppSettings&)>& change) { store.update(change); }

    // Runs the URLs on this thread into a fresh recording.
    RecordingHost& runUrls(const QStringList& urls) {
        // The recordings sit on the heap, so a returned reference stays valid when a later call
        // makes the vector grow. ABrokenOffFileIsFinishedByRange relies on this order of calls
        // with `broke` and `finished`.
        hosts.push_back(std::make_unique<RecordingHost>());
        DownloadRun run(*hosts.back(), store);
        for (const QString& url : urls) run.AddItem(url, QStringLiteral("c"));
        // Without a pause the call returns soon after its last URL.
        // TheNameIsFreeOnceItsUrlHasEnded builds its run by hand because it needs a long pause
        // instead.
        run.setPauseAfterItem(0ms);
        run.run();
        return *hosts.back();
    }

    QString at(const QString& name) const { return downloads.filePath(name); }
    // Hidden entries are listed so that a leftover dot file counts as debris, and System is needed
    // for Qt to list links whose target is gone. Sorting by name makes the lists comparable
    // whatever order the files were made in.
    QStringList entries() const {
        return QDir(downloads.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    void clearFolder() const {
        // The names are collected before anything is removed, so the loop does not walk a changing
        // folder. isDir follows links, hence the second check: a link to a folder is removed as a
        // link and the folder behind it keeps its contents.
        for (const QString& name : entries()) {
            QFileInfo(at(name)).isDir() && !QFileInfo(at(name)).isSymLink()
                ? void(QDir(at(name)).removeRecursively())
                : void(QFile::remove(at(name)));
        }
    }

    // Members are destroyed in reverse order, so the recordings and the store go first and the
    // folder is deleted last.
    QTemporaryDir downloads;
    AppSettingsStore store;
    std::vector<std::unique_ptr<RecordingHost>> hosts;
};

// Two windows fetch two different files of the same name at the same time: the second starts
// while the first holds the name.
TEST_F(DownloadFilesTest, TwoDownloadsOfOneNameNeverShareAFile) {
    TestHttpServer one, two;
    // The two bodies differ in length and seed, so a file's content shows which server it came
    // from and a mixture of both would match neither.
    const QByteArray first = pattern(150000, 'a'), second = pattern(90000, 'k');
    // The first reply is slowed so that its transfer is still going when the second run asks for
    // the same name. Sent at full speed it could end first, and the test would no longer cover two
    // downloads at once.
    one.set("/movie.mkv", reply(first, [](HttpBehaviour& b) {
                b.trickleBytes = 4096;
                b.trickleMs = 20;
            }));
    two.set("/movie.mkv", reply(second));
    // Under policy 1 the second download takes a numbered name and both arrive. Under 0 and 2 the
    // held name is refused, and the second URL comes back with a reason.
    const struct {
        int policy;
        bool bothArrive;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy);
        clearFolder();
        configure([&](AppSettings& s) { s.m_nExistingFile = c.policy; });
        RecordingHost firstHost, secondHost;
        DownloadRun firstRun(firstHost, store), secondRun(secondHost, store);
        firstRun.AddItem(one.url("/movie.mkv"), "one");
        secondRun.AddItem(two.url("/movie.mkv"), "two");
        firstRun.setPauseAfterItem(0ms);
        secondRun.setPauseAfterItem(0ms);
        std::thread secondThread;
        // The second run starts from the first one's progress, once 8192 bytes are in, when the
        // first file is certainly under way. The joinable check lets this happen once: assigning
        // to a thread that is still joinable would end the process.
        firstHost.onProgress = [&](const ProgressSample& sample) {
            if (sample.received >= 8192 && !secondThread.joinable())
                secondThread = std::thread([&] { secondRun.run(); });
        };
        std::thread firstThread([&] { firstRun.run(); });
        // The callback can assign secondThread for as long as the first run lasts, so that run is
        // joined before secondThread is looked at. The assertion then keeps join from being called
        // on a thread that was never started.
        firstThread.join();
        ASSERT_TRUE(secondThread.joinable());
        secondThread.join();

        // Whatever the policy, the first download must be whole. A second run that wrote into or
        // replaced this file would show up here as other bytes or another length.
        EXPECT_EQ(readFile(at("movie.mkv")), first);
        ASSERT_EQ(firstHost.logged.size(), 1u);
        if (c.bothArrive) {
            EXPECT_EQ(readFile(at("1_movie.mkv")), second);
            EXPECT_EQ(secondHost.logged.size(), 1u);
            EXPECT_EQ(entries(), (QStringList{"1_movie.mkv", "movie.mkv"}));
            continue;
        }
        EXPECT_EQ(entries(), QStringList{"movie.mkv"});
        EXPECT_TRUE(secondHost.logged.empty());
        ASSERT_EQ(secondHost.givenBack.size(), 1u);
        EXPECT_TRUE(secondHost.givenBack[0].info.endsWith(Strings::szHeldByAnotherWindow))
            << secondHost.givenBack[0].info.toStdString();
    }
}

TEST_F(DownloadFilesTest, AnErrorPageLeavesNoFileAndAnOlderFileAsItWas) {
    NginxServer nginx;
    // Each policy is tried twice, first with an empty folder and then with an older file of that
    // name. The second half shows that the error reply neither replaces, renames nor extends the
    // older file, even under the resume policy.
    for (int policy : {0, 1, 2}) {
        SCOPED_TRACE(policy);
        configure([&](AppSettings& s) { s.m_nExistingFile = policy; });
        clearFolder();
        RecordingHost& empty = runUrls({nginx.url("/missing.bin")});
        EXPECT_EQ(empty.givenBack.size(), 1u);
        EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();

        writeFile(at("missing.bin"), pattern(5000));
        runUrls({nginx.url("/missing.bin")});
        EXPECT_EQ(entries(), QStringList{"missing.bin"});
        EXPECT_EQ(readFile(at("missing.bin")), pattern(5000));
    }
}

TEST_F(DownloadFilesTest, ACancelBeforeTheFirstBlockLeavesNoFile) {
    TestHttpServer server;
    // Stalling at offset 0 gives the run a request that is accepted but brings no data, so the
    // cancel falls before the first block.
    server.set("/late.bin", reply(pattern(5000), [](HttpBehaviour& b) { b.stallAt = 0; }));
    hosts.push_back(std::make_unique<RecordingHost>());
    DownloadRun run(*hosts.back(), store);
    run.AddItem(server.url("/late.bin"), QString());
    std::thread canceller([&] {
        while (server.requests().isEmpty()) std::this_thread::sleep_for(10ms);
        // run() blocks this test's thread, so the cancel has to come from another. It waits until
        // the server has recorded the request, and the further 200 ms give the run time to settle
        // into waiting for the body.
        std::this_thread::sleep_for(200ms);
        run.cancel();
    });
    run.run();
    canceller.join();
    EXPECT_EQ(hosts.back()->givenBack.size(), 1u);
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
}

TEST_F(DownloadFilesTest, AMissingDownloadFolderIsCreated) {
    NginxServer nginx;
    nginx.addFile("f.bin", pattern(3000));
    // Three levels are absent, so creating just the last one would not be enough. The setting ends
    // in a slash while the check does not, which also covers that spelling of the folder.
    const QString fresh = downloads.path() + "/not/there/yet";
    configure([&](AppSettings& s) { s.m_strDownloadDir = fresh + u'/'; });
    RecordingHost& host = runUrls({nginx.url("/f.bin")});
    EXPECT_EQ(readFile(fresh + "/f.bin"), pattern(3000));
    EXPECT_EQ(host.logged.size(), 1u);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(DownloadFilesTest, AFolderThatCannotBeMadeIsReportedWithPathAndReason) {
    NginxServer nginx;
    nginx.addFile("a.bin", "a");
    nginx.addFile("b.bin", "b");
    // A regular file stands where a folder is needed, so making "file/sub" fails with ENOTDIR.
    // Unlike a folder closed by permissions, this also fails for a privileged user.
    writeFile(at("file"), "x");
    const QString impossible = downloads.path() + "/file/sub";
    configure([&](AppSettings& s) { s.m_strDownloadDir = impossible; });
    RecordingHost& host = runUrls({nginx.url("/a.bin"), nginx.url("/b.bin")});
    // The expected reason is taken from the system's own text for the error, so the test does not
    // depend on the wording or the language.
    const QString reason = qt_error_string(ENOTDIR);
    // Two URLs meet the same failure, yet there is one message. Both rows still come back with
    // path and reason, so neither URL is lost from the queue.
    ASSERT_EQ(host.messages.size(), 1u);  // once per run
    EXPECT_TRUE(host.messages[0].text.contains(impossible));
    EXPECT_TRUE(host.messages[0].text.contains(reason));
    ASSERT_EQ(host.givenBack.size(), 2u);
    for (const auto& row : host.givenBack) {
        EXPECT_TRUE(row.info.contains(impossible)) << row.info.toStdString();
        EXPECT_TRUE(row.info.contains(reason)) << row.info.toStdString();
    }
    EXPECT_TRUE(host.logged.empty());
}

// A link with the download's name: nothing outside the folder changes under any policy.
TEST_F(DownloadFilesTest, ALinkWithTheNameIsNeverWrittenThrough) {
    NginxServer nginx;
    const QByteArray data = pattern(4000);
    nginx.addFile("f.bin", data);
    QTemporaryDir outside;
    const struct {
        const char* what;
        QByteArray target;  // "<none>": the link dangles
    } links[] = {{"existing target", "precious"}, {"dangling", "<none>"}, {"empty target", ""}};
    for (const auto& link : links) {
        for (int policy : {0, 1, 2}) {
            SCOPED_TRACE(std::string(link.what) + " under policy " + std::to_string(policy));
            clearFolder();
            // The target lies in a second temporary folder, so anything written through the link
            // shows up outside the download folder. It is removed and made again per case, because
            // three policies run against each kind of link.
            const QString target = outside.filePath("target");
            QFile::remove(target);
            if (link.target != "<none>") writeFile(target, link.target);
            ASSERT_TRUE(QFile::link(target, at("f.bin")));
            configure([&](AppSettings& s) { s.m_nExistingFile = policy; });
            RecordingHost& host = runUrls({nginx.url("/f.bin")});

            EXPECT_EQ(readFile(target), link.target == "<none>" ? "<missing>" : link.target);
            // For the dangling link the count must stay 0: opening the link for writing would
            // create its target. In the other two cases the one existing file must be the sole
            // entry.
            EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden).size(),
                      link.target == "<none>" ? 0 : 1);
            EXPECT_TRUE(QFileInfo(at("f.bin")).isSymLink());
            // Policy 1 goes around the link by taking "1_f.bin". The other two leave the link as
            // the folder's one entry and give the URL back.
            if (policy == 1) {
                EXPECT_EQ(readFile(at("1_f.bin")), data);
                EXPECT_EQ(host.logged.size(), 1u);
                continue;
            }
            EXPECT_EQ(entries(), QStringList{"f.bin"});
            ASSERT_EQ(host.givenBack.size(), 1u);
            EXPECT_TRUE(host.givenBack[0].info.endsWith(Strings::szLinkRefused))
                << host.givenBack[0].info.toStdString();
        }
    }
}

TEST_F(DownloadFilesTest, NamesAreReadableAndStayInTheFolder) {
    TestHttpServer server;
    const auto disposition = [](const QByteArray& value) {
        return reply("data", [&](HttpBehaviour& b) {
            b.headers << std::pair{"Content-Disposition", value};
        });
    };
    server.set("/my%20file.txt", reply("data"));
    server.set("/a:b.txt", reply("data"));
    server.set("/%E6%97%A5%E6%9C%AC.txt", reply("data"));
    server.set("/get.php", reply("data"));
    // The header offers two names, and the extended one must win although the plain one comes
    // last. Its percent-encoded UTF-8 is decoded to the euro sign and a space.
    server.set(
        "/cd-extended",
        disposition("attachment; filename*=UTF-8''%E2%82%AC%20rates.txt; filename=\"rates.txt\""));
    // Only the last part of the offered path may survive, so the expected file is "passwd" inside
    // the download folder and no parent folder is reached.
    server.set("/cd-escape", disposition("attachment; filename=\"../../etc/passwd\""));
    server.set("/cd-newline", disposition("attachment; filename*=UTF-8''two%0Alines.txt"));
    // The name has 300 + 4 = 304 characters, more than the 255 bytes that common Linux file
    // systems allow. The expected one has 251 + 4 = 255: the stem is cut and the ending kept.
    const QString longName = QString(300, u'x') + ".txt";
    server.set(u'/' + longName, reply("data"));
    server.set("/dir/", reply("data"));
    server.set("/line%0Abreak.txt", reply("data"));
    // The rows pair a request path with the local name it must give. The query of "/get.php?id=1"
    // is dropped, an encoded line break becomes an underscore, and "/dir/", which has no last
    // part, is named after the host.
    const struct {
        QString path;
        QString name;
    } cases[] = {
        {"/my%20file.txt", "my file.txt"},
        {"/a:b.txt", "a:b.txt"},
        {"/%E6%97%A5%E6%9C%AC.txt", QString::fromUtf8("日本.txt")},
        {"/get.php?id=1", "get.php"},
        {"/cd-extended", QString::fromUtf8("€ rates.txt")},
        {"/cd-escape", "passwd"},
        {"/cd-newline", "two_lines.txt"},
        {u'/' + longName, QString(251, u'x') + ".txt"},
        {"/dir/", "127.0.0.1_index.html"},
        {"/line%0Abreak.txt", "line_break.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        clearFolder();
        RecordingHost& host = runUrls({server.url(c.path)});
        EXPECT_EQ(entries(), QStringList{c.name});
        EXPECT_EQ(readFile(at(c.name)), QByteArray("data"));
        EXPECT_EQ(host.logged.size(), 1u);
        EXPECT_TRUE(host.captions.contains(Strings::szCaptionPrefix + c.name));
    }

    // Without UseServerFileName the address alone names the file.
    configure([](AppSettings& s) { s.m_bUseServerFileName = 0; });
    clearFolder();
    runUrls({server.url("/cd-extended"), server.url("/cd-escape")});
    EXPECT_EQ(entries(), (QStringList{"cd-escape", "cd-extended"}));
}

// Under the resume policy a file goes on only when it is this URL's own partial file.
TEST_F(DownloadFilesTest, AResumeNeverSplicesAnotherFile) {
    TestHttpServer server;
    const QByteArray data = pattern(60000);
    // The quotes belong to the ETag value, so the recorded attribute has to match with its quotes.
    server.set("/f.bin", reply(data, [](HttpBehaviour& b) {
                   b.headers << std::pair{"ETag", "\"v2\""};
               }));
    configure([](AppSettings& s) { s.m_nExistingFile = 2; });
    const QString url = server.url("/f.bin");
    // The column dataIn tells the outcome: "1_f.bin" means the local file is foreign and must be
    // left alone, "f.bin" that it may be continued or replaced. The same 30000-byte prefix is
    // accepted without a record but rejected when its record names another address.
    const struct {
        const char* what;
        QByteArray local;
        QByteArray origin;  // recorded address; empty: no record
        QByteArray etag;    // recorded ETag
        const char* dataIn;
    } cases[] = {
        {"unrelated 16-byte file", "sixteen bytes!!!", "", "", "1_f.bin"},
        {"unrelated long file with other data", pattern(30000, 'Q'), "", "", "1_f.bin"},
        {"recorded from another address", data.left(30000), "http://elsewhere/f.bin", "",
         "1_f.bin"},
        {"own partial file, remote changed", pattern(30000, 'Q'), url.toUtf8(), "\"v1\"", "f.bin"},
        {"own partial file, tail differs", pattern(30000, 'Q'), url.toUtf8(), "\"v2\"", "f.bin"},
        {"unrecorded prefix", data.left(30000), "", "", "f.bin"},
        {"own file longer than the remote", data + pattern(2000, 'Z'), url.toUtf8(), "\"v2\"",
         "f.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearFolder();
        writeFile(at("f.bin"), c.local);
        // The attributes are set after writeFile because they need an existing file. An empty
        // column leaves the attribute off altogether, which is the unrecorded case.
        if (!c.origin.isEmpty()) setAttribute(at("f.bin"), "user.xdg.origin.url", c.origin);
        if (!c.etag.isEmpty()) setAttribute(at("f.bin"), "user.ferry.etag", c.etag);
        RecordingHost& host = runUrls({url});
        EXPECT_EQ(readFile(at(c.dataIn)), data);
        if (QString(c.dataIn) != "f.bin") {
            EXPECT_EQ(readFile(at("f.bin")), c.local);
        }
        EXPECT_EQ(host.logged.size(), 1u);
        // The finished file carries this address and the server's current ETag even where an older
        // "v1" was recorded, so a later resume compares against the right version.
        EXPECT_EQ(attribute(at(c.dataIn), "user.xdg.origin.url"), url.toUtf8());
        EXPECT_EQ(attribute(at(c.dataIn), "user.ferry.etag"), QByteArray("\"v2\""));
        EXPECT_FALSE(entries().join(' ').contains(".part"));
    }
}

// A transfer that broke off is finished by a range that carries the recorded validator.
TEST_F(DownloadFilesTest, ABrokenOffFileIsFinishedByRange) {
    TestHttpServer server;
    const QByteArray data = pattern(100000);
    // The same body and ETag are served twice. With 30000 the connection breaks after that many
    // bytes, and with -1 the reply is complete, so the file counts as unchanged between the two
    // runs.
    const auto withTag = [&](qint64 resetAt) {
        return reply(data, [&](HttpBehaviour& b) {
            b.headers << std::pair{"ETag", "\"e1\""};
            b.resetAt = resetAt;
        });
    };
    configure([](AppSettings& s) { s.m_nExistingFile = 2; });
    server.set("/f.bin", withTag(30000));
    RecordingHost& broke = runUrls({server.url("/f.bin")});
    ASSERT_EQ(broke.givenBack.size(), 1u);
    ASSERT_EQ(readFile(at("f.bin")), data.left(30000));

    server.set("/f.bin", withTag(-1));
    const qsizetype before = server.requests().size();
    RecordingHost& finished = runUrls({server.url("/f.bin")});
    EXPECT_EQ(readFile(at("f.bin")), data);
    EXPECT_EQ(finished.logged.size(), 1u);
    // The range is the resume's one request: no plain request learns the length first.
    ASSERT_EQ(server.requests().size(), before + 1);
    const HttpRequestRecord last = server.requests().last();
    // The range starts 4096 bytes before the local end: 30000 - 4096 gives "bytes=25904-". The
    // overlap is fetched again so that it can be compared with the local tail before new bytes are
    // joined on.
    EXPECT_EQ(last.headers.value("range"), QStringLiteral("bytes=%1-").arg(30000 - 4096));
    // If-Range makes the server send the range only while the ETag still matches. For a changed
    // file it answers with the whole body, so the resume does not need to ask for the state first.
    EXPECT_EQ(last.headers.value("if-range"), QStringLiteral("\"e1\""));
    EXPECT_EQ(entries(), QStringList{"f.bin"});
}

// A resume that asks for its range at once and gets something else still ends byte-exact:
// the whole file (changed, or ranges ignored), or a part that is not the rest.
TEST_F(DownloadFilesTest, ARangeAskedAtOnceAndRefusedEndsWhole) {
    TestHttpServer server;
    const QByteArray data = pattern(100000);
    configure([](AppSettings& s) { s.m_nExistingFile = 2; });
    // The last column counts requests. A whole file sent in answer to the range can be used
    // directly, which makes 1. A part with the wrong start or a refusal is of no use, so a second
    // request has to fetch the file.
    const struct {
        const char* what;
        HttpBehaviour::Ranges ranges;
        const char* etag;
        int requests;
    } cases[] = {
        {"validator changed", HttpBehaviour::Ranges::Honour, "\"e2\"", 1},
        {"ranges ignored", HttpBehaviour::Ranges::Ignore, "\"e1\"", 1},
        {"wrong start", HttpBehaviour::Ranges::WrongStart, "\"e1\"", 2},
        {"not satisfiable", HttpBehaviour::Ranges::Unsatisfiable, "\"e1\"", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearFolder();
        // The local bytes are not a prefix of the remote data, so a result that kept them would
        // fail the comparison. Address and ETag are recorded as this URL's own, which is what lets
        // the run ask for a range at once.
        writeFile(at("f.bin"), pattern(30000, 'Q'));
        setAttribute(at("f.bin"), "user.xdg.origin.url", server.url("/f.bin").toUtf8());
        setAttribute(at("f.bin"), "user.ferry.etag", "\"e1\"");
        server.set("/f.bin", reply(data, [&](HttpBehaviour& b) {
                       b.headers << std::pair{"ETag", c.etag};
                       b.ranges = c.ranges;
                   }));
        const qsizetype before = server.requests().size();
        RecordingHost& host = runUrls({server.url("/f.bin")});
        EXPECT_EQ(readFile(at("f.bin")), data);
        EXPECT_EQ(host.logged.size(), 1u);
        EXPECT_EQ(server.requests().size() - before, c.requests);
        // `before` is the index of this run's first request. Its range header proves that the
        // resume was really tried and not skipped in favour of a plain download.
        EXPECT_FALSE(server.requests()[before].headers.value("range").isEmpty());
    }
}

// A server that answers the range with the whole file and breaks off: the partial file stays.
TEST_F(DownloadFilesTest, AResumeNeverLeavesLessThanThereWas) {
    TestHttpServer server;
    const QByteArray data = pattern(100000);
    configure([](AppSettings& s) { s.m_nExistingFile = 2; });
    writeFile(at("f.bin"), data.left(40000));
    setAttribute(at("f.bin"), "user.xdg.origin.url", server.url("/f.bin").toUtf8());
    // The folder is not cleared between cases, so each goes on from the last result: 40000 bytes
    // survive a reply that ends at 10000, are replaced by one that reaches 70000, and the complete
    // reply then gives 100000. The order of the rows matters.
    const struct {
        const char* what;
        qint64 resetAt;
        QByteArray after;
    } cases[] = {
        {"breaks off before it holds more", 10000, data.left(40000)},
        {"breaks off after it holds more", 70000, data.left(70000)},
        {"arrives whole", -1, data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.set("/f.bin", reply(data, [&](HttpBehaviour& b) {
                       b.ranges = HttpBehaviour::Ranges::Ignore;
                       b.resetAt = c.resetAt;
                   }));
        runUrls({server.url("/f.bin")});
        EXPECT_EQ(readFile(at("f.bin")), c.after);
        // Also after a broken-off reply no second file may remain, wherever the incoming bytes
        // were held until they outnumbered the old ones.
        EXPECT_EQ(entries(), QStringList{"f.bin"});
    }
}

// An FTP server that says it restarts but sends from 0: the tail comparison catches it.
TEST_F(DownloadFilesTest, AnFtpServerThatIgnoresRestIsNeverSpliced) {
    FtpServer ftp(QStringLiteral("ferry"), QStringLiteral("s3cret"), FtpServer::Rest::SendFromZero);
    const QByteArray data = pattern(100000);
    ftp.addFile("f.bin", data);
    configure([&](AppSettings& s) {
        s.m_nExistingFile = 2;
        s.m_bUseLogin = 1;
        s.m_strUserName = ftp.user();
        s.m_strPassword = ftp.password();
    });
    for (bool recorded : {true, false}) {
        SCOPED_TRACE(recorded);
        clearFolder();
        // The local file is a true prefix, so its content alone would allow a resume. What goes
        // wrong is the server: it sends the start of the file where the tail is expected, and the
        // overlap does not match.
        writeFile(at("f.bin"), data.left(30000));
        if (recorded) setAttribute(at("f.bin"), "user.xdg.origin.url", ftp.url("/f.bin").toUtf8());
        RecordingHost& host = runUrls({ftp.url("/f.bin")});
        EXPECT_EQ(host.logged.size(), 1u);
        // The own partial file is fetched whole; an unrecorded one stays and the data gets a
        // name of its own.
        EXPECT_EQ(readFile(at("f.bin")), recorded ? data : data.left(30000));
        if (!recorded) {
            EXPECT_EQ(readFile(at("1_f.bin")), data);
        }
    }
}

TEST_F(DownloadFilesTest, WithoutExtendedAttributesTheRecordLiesBeside) {
    TestHttpServer server;
    const QByteArray data = pattern(50000);
    configure([](AppSettings& s) { s.m_nExistingFile = 2; });
    // This switch is static and so outlasts the fixture. It is turned back on before the final
    // checks, since other tests in the process read the records from attributes.
    FileOrigin::setUseAttributes(false);
    server.set("/f.bin", reply(data, [](HttpBehaviour& b) { b.resetAt = 20000; }));
    runUrls({server.url("/f.bin")});
    // The record's file starts with a dot and is seen here because entries() lists hidden files.
    // It is expected beside a file that broke off at 20000 bytes.
    EXPECT_EQ(entries(), (QStringList{".f.bin.ferry-origin", "f.bin"}));
    server.set("/f.bin", reply(data));
    RecordingHost& host = runUrls({server.url("/f.bin")});
    FileOrigin::setUseAttributes(true);
    EXPECT_EQ(readFile(at("f.bin")), data);
    EXPECT_EQ(host.logged.size(), 1u);
    // The range proves that the record beside the file was read: 20000 - 4096 gives
    // "bytes=15904-", the same overlap as with attributes.
    EXPECT_EQ(server.requests().last().headers.value("range"),
              QStringLiteral("bytes=%1-").arg(20000 - 4096));
}

// During the pause after a URL its name is free again for another window.
TEST_F(DownloadFilesTest, TheNameIsFreeOnceItsUrlHasEnded) {
    TestHttpServer one, two;
    one.set("/f.bin", reply(pattern(3000, 'a')));
    two.set("/f.bin", reply(pattern(5000, 'k')));
    configure([](AppSettings& s) { s.m_nExistingFile = 0; });
    RecordingHost firstHost;
    DownloadRun first(firstHost, store);
    first.AddItem(one.url("/f.bin"), QString());
    // The long pause keeps the first run alive after its file is complete. A name held until the
    // end of the run would then still be taken when the second download starts.
    first.setPauseAfterItem(3000ms);
    std::thread firstThread([&] { first.run(); });
    while (readFile(at("f.bin")) != pattern(3000, 'a')) std::this_thread::sleep_for(10ms);
    // The content can be complete on disk a moment before the run lets go of the name, so the test
    // waits a little longer before it asks for the same name.
    std::this_thread::sleep_for(200ms);
    RecordingHost& second = runUrls({two.url("/f.bin")});
    // The second download is over by now, so the cancel merely cuts the rest of the pause short.
    // Policy 0 lets it replace the first file, which is why the 5000 bytes are expected under the
    // plain name.
    first.cancel();
    firstThread.join();
    EXPECT_EQ(second.logged.size(), 1u);
    EXPECT_EQ(readFile(at("f.bin")), pattern(5000, 'k'));
}
