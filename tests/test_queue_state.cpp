#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueStateStore.h"
#include "queue/InfoTextMatcher.h"
#include "queue/QueueFileReader.h"
#include "queue/QueueFileWriter.h"
#include "queue/QueueInfoFile.h"
#include "queue/QueueStateWriter.h"
#include "queue/ScheduleText.h"
#include "res/AppStrings.h"
#include "res/QueueStrings.h"
#include "tests/support/GatedFiles.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"

namespace {

struct Row {
    QString url;
    QString info;
    QString comment;
    qint64 time;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << qPrintable(row.url) << " | " << qPrintable(row.info) << " | "
               << qPrintable(row.comment) << " | " << row.time;
}

// A queue view with its store over a state folder of the test; a second one over the same
// folder is the next start.
struct QueueRun {
    explicit QueueRun(const QString& folder) : view(settings), store(view, folder) {}
    AppSettingsStore settings;
    CQueueView view;
    QueueStateStore store;

    void add(const Row& row) {
        view.AddRows({QueueRow{row.url, row.info, row.comment, row.time, 0}});
    }
    std::vector<Row> rows() const {
        std::vector<Row> rows;
        for (int r = 0; r < view.rowCount(); ++r) {
            const QueueRow& at = view.model()->row(r);
            rows.push_back({at.url, at.info, at.comment, at.scheduleTime});
        }
        return rows;
    }
};

class QueueStateTest : public ::testing::Test {
protected:
    QString folder() const { return dir.filePath(QStringLiteral("state/ferry")); }
    QString queuePath() const { return folder() + QStringLiteral("/queue.fq"); }
    QStringList asideFiles() const {
        return QDir(folder()).entryList({QStringLiteral("queue.fq.damaged-*")},
                                        QDir::Files | QDir::System);
    }
    void writeState(const QByteArray& bytes) const {
        QDir().mkpath(folder());
        QFile file(queuePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray queueBytes(const QList<QueueRecord>& rows) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QueueFileWriter::write(buffer, rows);
        return buffer.data();
    }

    QTemporaryDir dir;
    ScriptedAnswerer answerer;
    RecordingWindowFactory windows;
};

const qint64 kLater = 1798761600;  // 2027

// A file as its write starts: its name and, for the queue, its row count.
QString nameAndCount(const QString& path, const QByteArray& bytes) {
    const QString name = path.section(u'/', -1);
    if (!name.endsWith(QStringLiteral(".fq"))) return name;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    int count = -1;
    QueueFileReader(buffer).readCount(count);
    return name + u' ' + QString::number(count);
}

// Holds the saved queue's writes while shut.
struct GatedQueueFiles : GatedFiles {
    GatedQueueFiles() : GatedFiles(&nameAndCount, &QueueStateWriter::writeAtomically) {}
};

QueueStateWriter::Rows rowsOf(int count) {
    QueueStateWriter::Rows rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("http://h/%1").arg(i), Strings::szPendingInfo, {}, 0, 0});
    return rows;
}

// The files of saves of `counts` rows each, in order, as GatedFiles::started() gives them.
std::string writesOf(std::initializer_list<int> counts) {
    QStringList names;
    for (int count : counts)
        names << QStringLiteral("queue.info")
              << QStringLiteral("queue.fq ") + QString::number(count);
    return names.join(QStringLiteral(", ")).toStdString();
}

}  // namespace

TEST_F(QueueStateTest, RowsComeBackInOrderWithTheirTextsAndNothingStarts) {
    const std::vector<Row> rows = {
        {QStringLiteral("http://h/a.zip"), Strings::szPendingInfo, QStringLiteral("first note"), 0},
        {QStringLiteral("ftp://h/b.iso"), ScheduleText::format(kLater), QStringLiteral("later"),
         kLater},
        {QStringLiteral("http://h/c"), QStringLiteral("Broke off after 10 bytes (reset)"), {}, 0},
        {QStringLiteral("http://h/a.zip"), QStringLiteral("Cannot open http://h/a.zip"), {}, 0},
    };
    {
        QueueRun first(folder());
        first.store.restore();
        for (const Row& row : rows) first.add(row);
        ASSERT_TRUE(first.store.saveNow());
    }
    QueueRun next(folder());
    next.store.restore();
    EXPECT_EQ(next.rows(), rows);
    EXPECT_TRUE(windows.windows.empty());
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_TRUE(next.view.selectedRanges().empty());
}

TEST_F(QueueStateTest, SavesOnceASecondAfterAChangeWithoutBeingAsked) {
    QueueRun run(folder());
    run.store.restore();
    run.add({QStringLiteral("http://h/one"), {}, {}, 0});
    run.add({QStringLiteral("http://h/two"), {}, {}, 0});
    EXPECT_FALSE(QFile::exists(queuePath())) << "written before the change was a moment old";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(queuePath()); }, 10000));
    QueueRun next(folder());
    next.store.restore();
    ASSERT_EQ(next.view.rowCount(), 2);
    EXPECT_EQ(next.rows()[1].url, QStringLiteral("http://h/two"));
}

// The companion file names each text's address, so texts of another queue never land on the
// wrong rows; the rows themselves always come back.
TEST_F(QueueStateTest, AnInformationFileOfAnotherQueueOnlyLosesTexts) {
    writeState(
        queueBytes({{QStringLiteral("http://h/x"), {}, 0}, {QStringLiteral("http://h/y"), {}, 0}}));
    QFile info(folder() + QStringLiteral("/queue.info"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    QueueInfoFile::write(info, {{QStringLiteral("http://h/other"), QStringLiteral("not mine")},
                                {QStringLiteral("http://h/y"), QStringLiteral("mine")}});
    info.close();
    QueueRun run(folder());
    run.store.restore();
    ASSERT_EQ(run.view.rowCount(), 2);
    EXPECT_EQ(run.rows()[0].info, Strings::szPendingInfo);
    EXPECT_EQ(run.rows()[1].info, QStringLiteral("mine"));
}

TEST_F(QueueStateTest, ADamagedStateFileIsMovedAsideAndTheUserIsToldOnce) {
    const QByteArray whole = queueBytes({{QStringLiteral("http://h/kept"), QStringLiteral("c"), 0},
                                         {QStringLiteral("http://h/cut"), {}, 0}});
    writeState(whole.chopped(3));
    {
        QueueRun run(folder());
        run.store.restore();
        ASSERT_EQ(run.view.rowCount(), 1);
        EXPECT_EQ(run.rows()[0].url, QStringLiteral("http://h/kept"));
        ASSERT_EQ(answerer.messages.size(), 1u);
        EXPECT_TRUE(answerer.messages[0].text.contains(Strings::szStateDamaged));
        const QStringList aside = asideFiles();
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(answerer.messages[0].text.contains(aside[0]));
        QFile moved(folder() + u'/' + aside[0]);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), whole.chopped(3)) << "the damaged file must stay as it was";
        EXPECT_FALSE(QFile::exists(queuePath()));
        run.store.saveNow();
    }
    QueueRun next(folder());
    next.store.restore();
    EXPECT_EQ(next.view.rowCount(), 1);
    EXPECT_EQ(answerer.messages.size(), 1u) << "told a second time";
}

// A pipe in the saved queue's place would block a plain open() for good.
TEST_F(QueueStateTest, AStateFileThatIsNoRegularFileIsMovedAsideWithoutBlocking) {
    QDir().mkpath(folder());
    ASSERT_EQ(::mkfifo(QFile::encodeName(queuePath()).constData(), 0600), 0);
    QueueRun run(folder());
    run.store.restore();
    EXPECT_EQ(run.view.rowCount(), 0);
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_TRUE(answerer.messages[0].text.contains(Strings::szNotARegularFile));
    EXPECT_EQ(asideFiles().size(), 1);
    run.add({QStringLiteral("http://h/new"), {}, {}, 0});
    EXPECT_TRUE(run.store.saveNow());
}

// Rows that no entry point would take are left out, so a hand-made state file cannot bring in
// what the intake refuses.
TEST_F(QueueStateTest, RowsTheIntakeRefusesStayOutAndAddressesAreTrimmed) {
    writeState(queueBytes({{QStringLiteral(" http://h/spaced \n"), {}, 0},
                           {QStringLiteral("http://h/\x01"
                                           "bad"),
                            {},
                            0},
                           {QStringLiteral("http://h/long"), QString(70000, u'c'), 0}}));
    QueueRun run(folder());
    run.store.restore();
    ASSERT_EQ(run.view.rowCount(), 1);
    EXPECT_EQ(run.rows()[0].url, QStringLiteral("http://h/spaced"));
}

// The failure of a save written in the background reaches the user on the window's thread.
TEST_F(QueueStateTest, AFolderThatCannotBeMadeIsReportedOnceWhileSavesGoOn) {
    QFile blocker(dir.filePath(QStringLiteral("state")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    QueueRun run(folder());
    run.store.restore();
    run.add({QStringLiteral("http://h/a"), {}, {}, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.messages.empty(); }, 10000));
    EXPECT_FALSE(run.store.saveNow());
    EXPECT_FALSE(run.store.saveNow());
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_TRUE(answerer.messages[0].text.contains(folder()));
}

// While the worker writes a save, the window goes on taking rows; quitting (saveNow) waits for
// that write to end and then writes the rows as they are, so the last file holds every row.
TEST_F(QueueStateTest, QuittingDuringASaveWaitsForItThenWritesTheLatestRows) {
    GatedQueueFiles files;
    {
        QueueRun run(folder());
        run.store.restore();
        run.store.setFileWriter(files.writer());
        files.shut();
        run.add({QStringLiteral("http://h/first"), {}, {}, 0});
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.store.saving(); }, 10000));
        ASSERT_TRUE(files.waitForEntered(1));
        run.add({QStringLiteral("http://h/second"), {}, QStringLiteral("while saving"), 0});
        EXPECT_EQ(run.view.rowCount(), 2);
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            files.open();
        });
        EXPECT_TRUE(run.store.saveNow());
        opener.join();
        EXPECT_EQ(files.started(), writesOf({1, 2}));
        EXPECT_FALSE(run.store.saving());
    }
    QueueRun next(folder());
    next.store.restore();
    ASSERT_EQ(next.view.rowCount(), 2);
    EXPECT_EQ(next.rows()[1].comment, QStringLiteral("while saving"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({QStringLiteral("queue.fq"), QStringLiteral("queue.info")}))
        << "a temporary file was left behind";
}

// Writes run one at a time in the order asked; a newer save replaces one still waiting, and
// the writer's end lets the waiting write finish.
TEST(QueueStateWriter, WritesInOrderAndANewerSaveReplacesAWaitingOne) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ferry"));
    GatedQueueFiles files;
    std::thread opener;
    {
        QueueStateWriter writer(folder, {});
        writer.setFileWriter(files.writer());
        files.shut();
        writer.writeLater(rowsOf(1));
        ASSERT_TRUE(files.waitForEntered(1));
        writer.writeLater(rowsOf(2));
        writer.writeLater(rowsOf(3));
        EXPECT_TRUE(writer.busy());
        files.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !writer.busy(); }, 10000));
        EXPECT_EQ(files.started(), writesOf({1, 3}));

        files.shut();
        writer.writeLater(rowsOf(4));
        ASSERT_TRUE(files.waitForEntered(5));
        writer.writeLater(rowsOf(5));
        opener = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            files.open();
        });
    }
    opener.join();
    EXPECT_EQ(files.started(), writesOf({1, 3, 4, 5}));
    QFile saved(folder + QStringLiteral("/queue.fq"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    int count = 0;
    QueueFileReader(saved).readCount(count);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0)
        << "the state folder is the owner's only";
}

// The walk along the texts gives each row what an index by address gives it (the first text of
// its address not handed out yet) for companions that match, differ midway or hold repeats.
TEST(InfoTextMatcher, GivesEachRowTheFirstTextLeftOfItsAddress) {
    for (unsigned seed : {1u, 5u, 17u, 123u, 4242u, 65537u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto urlOf = [&] { return QStringLiteral("http://h/%1").arg(random() % 6); };
        QList<QueueInfoFile::Entry> entries;
        QStringList rows;
        for (int i = 0; i < 40; ++i) {
            const QString url = urlOf();
            entries.append({url, QStringLiteral("text %1").arg(i)});
            rows << url;
        }
        // Some seeds keep the rows as written; the others change, drop or add rows after a
        // while, as a crash between the two files leaves them.
        for (int i = int(random() % 60); i < rows.size(); i += 1 + int(random() % 5)) {
            if (random() % 3 == 0)
                rows.removeAt(i);
            else if (random() % 2)
                rows[i] = urlOf();
            else
                rows.insert(i, urlOf());
        }
        QHash<QString, QStringList> byAddress;
        for (const QueueInfoFile::Entry& entry : entries) byAddress[entry.url] << entry.info;
        InfoTextMatcher matcher(entries);
        for (const QString& url : rows) {
            QStringList& left = byAddress[url];
            const QString expected = left.isEmpty() ? QString() : left.takeFirst();
            ASSERT_EQ(matcher.take(url).toStdString(), expected.toStdString()) << qPrintable(url);
        }
    }
}
