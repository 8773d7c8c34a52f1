#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueStateStore.h"
#include "queue/QueueFileWriter.h"
#include "queue/QueueInfoFile.h"
#include "queue/ScheduleText.h"
#include "res/AppStrings.h"
#include "res/QueueStrings.h"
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

TEST_F(QueueStateTest, AFolderThatCannotBeMadeIsReportedOnceWhileSavesGoOn) {
    QFile blocker(dir.filePath(QStringLiteral("state")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    QueueRun run(folder());
    run.store.restore();
    run.add({QStringLiteral("http://h/a"), {}, {}, 0});
    EXPECT_FALSE(run.store.saveNow());
    EXPECT_FALSE(run.store.saveNow());
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_TRUE(answerer.messages[0].text.contains(folder()));
}
