#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "app/AppSettings.h"
#include "app/AppSettingsStore.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/queue/CQueueView.h"
#include "platform/IniProfile.h"
#include "queue/DownloadRecordsFile.h"
#include "queue/QueueFileReader.h"
#include "queue/QueueFileWriter.h"
#include "queue/QueueInfoFile.h"
#include "res/EngineStrings.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ProgramEnvironment.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/TestHttpServer.h"

using namespace SettingsKeys;

namespace {

struct SavedRow {
    QString url;
    QString info;
    std::shared_ptr<const DownloadRecord> record;
};

// The leading words of a format, before its first number.
QString leadOf(const QString& format) { return format.section(u'%', 0, 0); }

// A body whose bytes depend on their place, so a file spliced at the wrong offset differs.
QByteArray patterned(int size, int seed) {
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) body[i] = char((i * 7 + seed * 13 + i / 4099) & 0xff);
    return body;
}

// The real program on a home of the test's own: its session bus (so no other Ferry takes its
// files over), a profile that downloads into its own folder and logs what finished, and a
// server of slow files whose bodies differ.
class DurableTest : public ::testing::Test {
protected:
    DurableTest() {
        configDir = home.filePath(QStringLiteral("config"));
        stateHome = home.filePath(QStringLiteral("state"));
        downloads = home.filePath(QStringLiteral("downloads")) + u'/';
        logPath = home.filePath(QStringLiteral("done.log"));
        QDir().mkpath(downloads);
        IniProfile profile(profilePath());
        profile.WriteProfileString(kDownloads, kDownloadDir, downloads);
        profile.WriteProfileInt(kDownloads, kPlaySound, 0);
        profile.WriteProfileInt(kDownloads, kLogToFile, 1);
        profile.WriteProfileString(kDownloads, kLogFile, logPath);
        profile.WriteProfileInt(kConnection, kUseProxy, 0);
        profile.WriteProfileInt(kConnection, kPauseAfterUrl, 0);
        profile.WriteProfileInt(kPreferences, kNotifications, 0);
    }

    QString profilePath() const { return configDir + QStringLiteral("/ferry/ferry.conf"); }
    void setProfile(const QString& entry, int value) const {
        IniProfile(profilePath()).WriteProfileInt(kPreferences, entry, value);
    }
    void setConnection(const QString& entry, int value) const {
        IniProfile(profilePath()).WriteProfileInt(kConnection, entry, value);
    }

    // A slow file of `size` bytes at /NAME.
    QString slowFile(const QString& name, int size, int seed) {
        HttpBehaviour slow;
        slow.body = patterned(size, seed);
        slow.trickleBytes = 16 * 1024;
        slow.trickleMs = 25;
        slow.headers = {{"ETag", QByteArray("\"v") + QByteArray::number(seed) + '"'}};
        server.set(u'/' + name, slow);
        bodies[name] = slow.body;
        return server.url(u'/' + name);
    }

    void start(QProcess& ferry, const QStringList& arguments = {}) const {
        QProcessEnvironment environment = programEnvironment(home.path(), configDir);
        environment.insert(QStringLiteral("XDG_STATE_HOME"), stateHome);
        ferry.setProcessEnvironment(environment);
        ferry.start(QStringLiteral(FERRY_BINARY), arguments);
        ASSERT_TRUE(ferry.waitForStarted(10000));
    }
    static void stop(QProcess& ferry, int signalNumber) {
        if (ferry.state() == QProcess::NotRunning) return;
        ::kill(pid_t(ferry.processId()), signalNumber);
        if (!ferry.waitForFinished(30000)) ferry.kill();
        ferry.waitForFinished(10000);
    }
    QString queueFile(const QStringList& urls) const {
        const QString path = home.filePath(QStringLiteral("start.fq"));
        QList<QueueRecord> rows;
        for (const QString& url : urls) rows.append({url, QString(), 0});
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && QueueFileWriter::write(file, rows));
        return path;
    }

    QString statePath(const QString& name) const { return stateHome + "/ferry/" + name; }
    // The saved queue with the texts and records of its companions.
    std::vector<SavedRow> savedRows() const {
        std::vector<SavedRow> rows;
        QFile queue(statePath(QStringLiteral("queue.fq")));
        if (!queue.open(QIODevice::ReadOnly)) return rows;
        QueueFileReader reader(queue);
        int count = 0;
        if (!reader.readCount(count)) return rows;
        for (int i = 0; i < count; ++i) {
            QueueRecord record;
            if (!reader.readRow(record)) break;
            rows.push_back({record.url, {}, nullptr});
        }
        QFile info(statePath(QStringLiteral("queue.info")));
        if (info.open(QIODevice::ReadOnly)) {
            const QList<QueueInfoFile::Entry> texts = QueueInfoFile::read(info);
            for (size_t i = 0; i < rows.size() && i < size_t(texts.size()); ++i)
                if (texts[qsizetype(i)].url == rows[i].url) rows[i].info = texts[qsizetype(i)].info;
        }
        QFile records(statePath(QStringLiteral("queue.downloads")));
        if (records.open(QIODevice::ReadOnly)) {
            const DownloadRecordsFile::Saved saved = DownloadRecordsFile::read(records.readAll());
            for (size_t i = 0; i < rows.size(); ++i)
                rows[i].record = DownloadRecordsFile::recordOf(saved, int(i), rows[i].url);
        }
        return rows;
    }
    QStringList urlsOf(const std::vector<SavedRow>& rows) const {
        QStringList urls;
        for (const SavedRow& row : rows) urls << row.url;
        return urls;
    }
    // The addresses of the log's lines, in order.
    QStringList logged() const {
        QFile log(logPath);
        QStringList urls;
        if (!log.open(QIODevice::ReadOnly)) return urls;
        for (const QByteArray& line : log.readAll().split('\n'))
            if (!line.isEmpty()) urls << QString::fromUtf8(line.left(line.indexOf('\t')));
        return urls;
    }
    qint64 fileSize(const QString& name) const { return QFileInfo(downloads + name).size(); }
    QByteArray fileBytes(const QString& name) const {
        QFile file(downloads + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Requests for `path` that asked for a range.
    int rangeRequests(const QString& path) const {
        int count = 0;
        for (const HttpRequestRecord& request : server.requests())
            if (request.path == path && request.headers.contains(QStringLiteral("range"))) ++count;
        return count;
    }
    QJsonArray history() const {
        QFile file(statePath(QStringLiteral("transfers.json")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(file.readAll()).array();
    }

    PrivateSessionBus bus;
    QTemporaryDir home;
    QString configDir;
    QString stateHome;
    QString downloads;
    QString logPath;
    TestHttpServer server;
    QMap<QString, QByteArray> bodies;
};

// The names of the URLs, as the server's paths without the slash.
QString nameOf(const QString& url) { return url.section(u'/', -1); }

}  // namespace

// kill -9 at several moments of a run over several windows: each time the next start has every
// URL that was not logged, in the order of the file, the ones under way saying they were
// interrupted with their bytes; started again, they finish byte for byte, none is logged
// twice and no numbered copy appears.
TEST_F(DurableTest, AKillLosesNoUrlAndTheInterruptedOnesContinueTheirFiles) {
    if (!bus.isRunning()) GTEST_SKIP() << qPrintable(bus.error());
    setConnection(kMaxWindows, 3);
    setConnection(kRetries, 999);
    HttpBehaviour busy;
    busy.status = 503;
    const QString busyUrl = server.url(QStringLiteral("/busy.bin"));

    enum class Moment { WindowsJustOpen, BytesArriving, OneRetries };
    for (const Moment moment :
         {Moment::WindowsJustOpen, Moment::BytesArriving, Moment::OneRetries}) {
        SCOPED_TRACE(int(moment));
        QDir(stateHome).removeRecursively();
        QDir(downloads).removeRecursively();
        QDir().mkpath(downloads);
        QFile::remove(logPath);
        setProfile(kResumeAtStart, 0);
        QStringList urls;
        for (int i = 0; i < 6; ++i)
            urls << slowFile(QStringLiteral("part%1-%2.bin").arg(int(moment)).arg(i),
                             (i % 2 ? 300 : 900) * 1024, i + 10 * int(moment));
        server.set(QStringLiteral("/busy.bin"), busy);
        if (moment == Moment::OneRetries) urls.insert(2, busyUrl);

        QProcess ferry;
        start(ferry, {queueFile(urls)});
        const auto heldSaved = [&] {
            const std::vector<SavedRow> rows = savedRows();
            return !rows.empty() && rows.size() + size_t(logged().size()) >= size_t(urls.size());
        };
        const auto bytesSaved = [&] {
            int withBytes = 0;
            for (const SavedRow& row : savedRows())
                if (row.record && row.record->bytes > 0) ++withBytes;
            return withBytes >= 2;
        };
        bool reached = QTest::qWaitFor(heldSaved, 30000);
        if (moment != Moment::WindowsJustOpen)
            reached = reached && QTest::qWaitFor(bytesSaved, 30000);
        const auto busyAsked = [&] {
            int count = 0;
            for (const HttpRequestRecord& request : server.requests())
                if (request.path == QStringLiteral("/busy.bin")) ++count;
            return count;
        };
        if (moment == Moment::OneRetries)
            reached = reached && QTest::qWaitFor([&] { return busyAsked() >= 2; }, 30000);
        ferry.kill();
        ferry.waitForFinished(10000);
        ASSERT_TRUE(reached) << ferry.readAllStandardError().constData();

        const QStringList done = logged();
        // A URL logged after the last save is still in it; the next start leaves it out.
        std::vector<SavedRow> saved = savedRows();
        std::erase_if(saved, [&](const SavedRow& row) { return done.contains(row.url); });
        QStringList expected;
        for (const QString& url : urls)
            if (!done.contains(url)) expected << url;
        EXPECT_EQ(urlsOf(saved), expected) << "every URL not logged is back, in order";
        // A file made in the last second before the kill may not be in the last save yet.
        QStringList recorded;
        for (const SavedRow& row : saved) {
            ASSERT_TRUE(row.record) << qPrintable(row.url);
            if (row.record->hasFile()) recorded << nameOf(row.url);
            EXPECT_TRUE(row.record->underWay);
            EXPECT_TRUE(row.info.startsWith(leadOf(Strings::szInterruptedFormat)))
                << qPrintable(row.info);
        }

        // The next start takes them all up again, each into its own file.
        server.set(QStringLiteral("/busy.bin"), HttpBehaviour{});
        bodies[QStringLiteral("busy.bin")] = QByteArray();
        setProfile(kResumeAtStart, 1);
        QProcess next;
        start(next, {});
        const bool allLogged =
            QTest::qWaitFor([&] { return logged().size() >= urls.size(); }, 60000);
        stop(next, SIGTERM);
        ASSERT_TRUE(allLogged) << qPrintable(logged().join(u' '));
        QStringList once = logged();
        once.removeDuplicates();
        EXPECT_EQ(once.size(), logged().size()) << "a URL was logged twice";
        for (const QString& url : urls) {
            const QString name = nameOf(url);
            if (!recorded.contains(name) && QFileInfo::exists(downloads + "1_" + name)) continue;
            EXPECT_EQ(fileBytes(name), bodies.value(name)) << qPrintable(name);
            EXPECT_FALSE(QFileInfo::exists(downloads + "1_" + name)) << qPrintable(name);
        }
        EXPECT_TRUE(savedRows().empty());
    }
}

// A graceful quit gives the rows back in their order (not reversed), twice over; the history
// keeps the downloads that were under way as stopped, with their bytes; and a numbered file
// that Ferry started continues by range at the next start under the default policy.
TEST_F(DurableTest, QuitAndStartKeepTheOrderAndANumberedFileContinues) {
    if (!bus.isRunning()) GTEST_SKIP() << qPrintable(bus.error());
    setConnection(kMaxWindows, 1);
    const QStringList urls = {slowFile(QStringLiteral("slow1.bin"), 4 * 1024 * 1024, 1),
                              slowFile(QStringLiteral("slow2.bin"), 64 * 1024, 2),
                              slowFile(QStringLiteral("slow3.bin"), 64 * 1024, 3)};
    // Not Ferry's: the default policy gives the download a numbered name beside it.
    {
        QFile other(downloads + QStringLiteral("slow1.bin"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("someone else's file");
    }
    QProcess ferry;
    start(ferry, {queueFile(urls)});
    // One window takes them from the last row to the first: slow1 is the last to begin.
    const bool arriving = QTest::qWaitFor([&] { return fileSize("1_slow1.bin") > 300000; }, 60000);
    stop(ferry, SIGTERM);
    ASSERT_TRUE(arriving) << ferry.readAllStandardError().constData();
    const qint64 partial = fileSize("1_slow1.bin");
    std::vector<SavedRow> saved = savedRows();
    const QStringList notLogged = [&] {
        QStringList left;
        for (const QString& url : urls)
            if (!logged().contains(url)) left << url;
        return left;
    }();
    EXPECT_EQ(urlsOf(saved), notLogged);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front().url, urls[0]);
    ASSERT_TRUE(saved.front().record);
    EXPECT_EQ(saved.front().record->path, downloads + QStringLiteral("1_slow1.bin"));
    EXPECT_TRUE(saved.front().info.startsWith(leadOf(Strings::szStoppedAtQuitFormat)));
    bool stoppedInHistory = false;
    for (const QJsonValue& value : history()) {
        const QJsonObject entry = value.toObject();
        if (entry.value("url").toString() == urls[0] && entry.value("received").toInteger() > 0 &&
            entry.value("reason").toString().startsWith(leadOf(Strings::szStoppedAtQuitFormat)))
            stoppedInHistory = true;
    }
    EXPECT_TRUE(stoppedInHistory) << QJsonDocument(history()).toJson().constData();

    // ResumeAtStart (the default) starts it again at once, continuing the numbered file.
    QProcess again;
    start(again, {});
    const bool ranged = QTest::qWaitFor([&] { return rangeRequests("/slow1.bin") > 0; }, 30000);
    const bool grew =
        ranged &&
        QTest::qWaitFor([&] { return fileSize("1_slow1.bin") > partial + 100000; }, 60000);
    stop(again, SIGTERM);
    ASSERT_TRUE(ranged);
    ASSERT_TRUE(grew);
    EXPECT_EQ(urlsOf(savedRows()), notLogged) << "the second cycle keeps the order too";
    EXPECT_FALSE(QFileInfo::exists(downloads + QStringLiteral("2_slow1.bin")));

    QProcess last;
    start(last, {});
    const bool finished = QTest::qWaitFor([&] { return logged().contains(urls[0]); }, 90000);
    stop(last, SIGTERM);
    ASSERT_TRUE(finished);
    EXPECT_EQ(fileBytes("1_slow1.bin"), bodies.value("slow1.bin"));
    EXPECT_EQ(fileBytes("slow1.bin"), QByteArray("someone else's file"));
}

// A download folder removed while its file downloads: the URL is not logged, not done, and goes
// back with the reason.
TEST_F(DurableTest, AFolderRemovedDuringTheTransferGivesTheUrlBackWithTheReason) {
    if (!bus.isRunning()) GTEST_SKIP() << qPrintable(bus.error());
    const QString url = slowFile(QStringLiteral("gone.bin"), 600 * 1024, 5);
    setConnection(kRetries, 0);
    QProcess ferry;
    start(ferry, {queueFile({url})});
    const bool arriving = QTest::qWaitFor([&] { return fileSize("gone.bin") > 0; }, 30000);
    ASSERT_TRUE(arriving);
    QDir(downloads).removeRecursively();
    const bool back = QTest::qWaitFor(
        [&] {
            const std::vector<SavedRow> rows = savedRows();
            return rows.size() == 1 && rows[0].info.contains(Strings::szFileVanished.text());
        },
        60000);
    stop(ferry, SIGTERM);
    EXPECT_TRUE(back);
    EXPECT_TRUE(logged().isEmpty());
    bool failedInHistory = false;
    for (const QJsonValue& value : history())
        failedInHistory = failedInHistory || value.toObject().value("state").toString() == "failed";
    EXPECT_TRUE(failedInHistory);
}

// Cancel puts the row back saying what its file holds; started again, under the default policy
// with a file of that name there, it continues its own file by range to the whole file.
TEST(DurableRow, ACancelledRowContinuesItsFileWhenStartedAgain) {
    QTemporaryDir downloads;
    AppSettingsStore store;
    store.update([&](AppSettings& s) {
        useEngineTestSettings(s, downloads.path());
        s.m_bPlaySound = 0;
    });
    RecordingSoundPlayer sounds;
    CQueueView view{store};
    TestHttpServer server;
    HttpBehaviour slow;
    slow.body = patterned(1024 * 1024, 7);
    slow.trickleBytes = 16 * 1024;
    slow.trickleMs = 20;
    server.set(QStringLiteral("/cancel.bin"), slow);
    const QString url = server.url(QStringLiteral("/cancel.bin"));
    const QString path = downloads.filePath(QStringLiteral("cancel.bin"));

    view.StartDownloads({url}, {QStringLiteral("note")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(path).size() > 100000; }, 20000));
    ASSERT_EQ(CDownloadDlg::liveCount(), 1);
    view.findChild<CDownloadDlg*>()->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.rowCount() == 1; }, 20000));
    const QueueRow row = view.model()->row(0);
    const qint64 held = QFileInfo(path).size();
    EXPECT_EQ(row.info, Strings::szCancelledPartFormat.arg(held));
    ASSERT_TRUE(row.record);
    EXPECT_EQ(row.record->path, path);
    EXPECT_EQ(row.comment, QStringLiteral("note"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CDownloadDlg::liveCount() == 0; }, 20000));

    view.DownloadRows(0, 0);
    EXPECT_EQ(view.rowCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CDownloadDlg::liveCount() == 0; }, 60000));
    EXPECT_EQ(view.rowCount(), 0) << qPrintable(view.rowCount() ? view.model()->row(0).info : "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), slow.body);
    EXPECT_FALSE(QFileInfo::exists(downloads.filePath(QStringLiteral("1_cancel.bin"))));
    int ranged = 0;
    for (const HttpRequestRecord& request : server.requests())
        if (request.headers.contains(QStringLiteral("range"))) ++ranged;
    EXPECT_EQ(ranged, 1);
}
