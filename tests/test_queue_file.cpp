#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <cerrno>
#include <cstring>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueActions.h"
#include "queue/ScheduleText.h"
#include "res/QueueStrings.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedAnswerer.h"

namespace {

QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

// A string record of the short form.
QByteArray record(const QByteArray& text) { return char(text.size()) + text; }

// Lays the time out low byte first, as the file holds it: 1798761600 is 0x6B36EC80 and becomes 80
// ec 36 6b.
QByteArray timeBytes(quint32 seconds) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = char(seconds >> (8 * i));
    return bytes;
}

// The time is kept apart from the info text so that a case can pair a moment with a text that is
// not a schedule.
struct Row {
    QString url;
    QString info;
    QString comment;
    qint64 time;
};

}  // namespace

class QueueFileTest : public ::testing::Test {
protected:
    QueueFileTest() : view(settings) { view.resize(600, 300); }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // AddRow takes only the three texts, so the time is set afterwards through the model. Nothing
    // here makes the text and the time agree.
    void add(const Row& row) {
        const int index = view.AddRow(row.url, row.info, row.comment);
        view.model()->change(index, [&](QueueRow& at) { at.scheduleTime = row.time; });
    }
    Row rowAt(int index) const {
        const QueueRow& at = view.model()->row(index);
        return {at.url, at.info, at.comment, at.scheduleTime};
    }
    // The path has to be handed to the answerer first, because SaveQueue asks for it while it
    // runs.
    void save(const QString& file) {
        answerer.answerPaths({file});
        view.SaveQueue();
    }
    void load(const QString& file) {
        answerer.answerPaths({file});
        view.LoadQueue();
    }
    // A file that cannot be opened fails the test but still yields empty bytes; a fatal assertion
    // is not possible in a function that returns a value.
    QByteArray contents(const QString& file) const {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(file);
        return f.readAll();
    }
    // The file is closed when f goes out of scope, so the bytes are written out before the caller
    // loads them. Opening for writing truncates, so loops can reuse the default name.
    QString fileWith(const QByteArray& bytes, const char* name = "in.fq") const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    std::vector<QString> messageTexts() const {
        std::vector<QString> texts;
        for (const auto& m : answerer.messages) texts.push_back(m.text);
        return texts;
    }

    QTemporaryDir dir;
    // Declared before the view because the view is constructed from it; members are built in this
    // order and destroyed in reverse.
    AppSettingsStore settings;
    CQueueView view;
    ScriptedAnswerer answerer;
};

TEST_F(QueueFileTest, SavesOneRowAsTheExactBytesAndAsksWithTheQueueSuffix) {
    const QString url = QStringLiteral("http://h.example/a.z");  // 20 characters
    ASSERT_EQ(url.size(), 20);
    add({url, {}, {}, 0});
    save(path("one.fq"));

    EXPECT_EQ(contents(path("one.fq")).toHex(),
              (hex("0131") + record(url.toUtf8()) + hex("00") + hex("00000000")).toHex());
    // 2 bytes of count, 21 of address (a length byte and 20 characters), 1 for the empty comment
    // and 4 of time.
    EXPECT_EQ(contents(path("one.fq")).size(), 28);
    ASSERT_EQ(answerer.fileRequests.size(), 1u);
    EXPECT_EQ(answerer.fileRequests[0].defaultSuffix, Strings::szQueueFileExt);
    EXPECT_EQ(answerer.fileRequests[0].filter, Strings::szQueueSaveFilter);
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(QueueFileTest, AnEmptyListIsTwoBytesThatLoadBackAsNothing) {
    save(path("empty.fq"));
    // One length byte and the digit "0": even an empty list writes its count.
    EXPECT_EQ(contents(path("empty.fq")).toHex(), QByteArray("0130"));
    load(path("empty.fq"));
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(QueueFileTest, RowsComeBackWithCommentsAndOnlyRealSchedules) {
    const qint64 moment = 1798761600;  // 2027-01-01 00:00 UTC
    const QString longUrl = QStringLiteral("http://h/") + QString(291, u'p');
    const struct {
        Row saved;
        Row loaded;
    } cases[] = {
        {{longUrl, {}, QStringLiteral("long"), 0},
         {longUrl, Strings::szPendingInfo, QStringLiteral("long"), 0}},
        {{QStringLiteral("http://h/s.iso"), ScheduleText::format(moment), {}, moment},
         {QStringLiteral("http://h/s.iso"), ScheduleText::format(moment), {}, moment}},
        {{QStringLiteral("http://h/started"), Strings::szStartedInfo, {}, 0},
         {QStringLiteral("http://h/started"), Strings::szPendingInfo, {}, 0}},
        // A failure text with a stale moment behind it: not scheduled, saved with 0.
        {{QStringLiteral("http://h/f"), Strings::szCannotOpenPrefix + QStringLiteral("http://h/f"),
          QStringLiteral("note"), moment},
         {QStringLiteral("http://h/f"), Strings::szPendingInfo, QStringLiteral("note"), 0}},
        {{QStringLiteral("ftp://h/caf\u00e9 \u20ac.txt"), {}, QStringLiteral("\u00fcber"), 0},
         // a space comes back percent-encoded, as every entry point takes it
         {QStringLiteral("ftp://h/caf\u00e9%20\u20ac.txt"), Strings::szPendingInfo,
          QStringLiteral("\u00fcber"), 0}},
    };
    for (const auto& c : cases) add(c.saved);
    save(path("rows.fq"));
    ASSERT_EQ(longUrl.size(), 300);
    EXPECT_EQ(contents(path("rows.fq")).mid(2, 3).toHex(),
              QByteArray("ff2c01"));  // 0xFF + 2-byte length

    // Loading appends: the rows already there keep theirs.
    load(path("rows.fq"));
    ASSERT_EQ(view.rowCount(), 10);
    int index = 0;
    for (const auto& c : cases) {
        const Row kept = rowAt(index);
        EXPECT_EQ(kept.time, c.saved.time) << index;
        const Row loaded = rowAt(int(std::size(cases)) + index++);
        EXPECT_EQ(loaded.url, c.loaded.url);
        EXPECT_EQ(loaded.info, c.loaded.info) << qPrintable(loaded.url);
        EXPECT_EQ(loaded.comment, c.loaded.comment) << qPrintable(loaded.url);
        EXPECT_EQ(loaded.time, c.loaded.time) << qPrintable(loaded.url);
    }
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(QueueFileTest, ReadsWideCharacterRecords) {
    const QByteArray wideUrl =
        hex("fffeff08") + QByteArray("h\0t\0t\0p\0:\0/\0/\0", 14) + hex("3a04");
    load(fileWith(hex("0131") + wideUrl + hex("00") + timeBytes(0)));
    ASSERT_EQ(view.rowCount(), 1);
    EXPECT_EQ(rowAt(0).url, QStringLiteral("http://\u043a"));
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(QueueFileTest, ScheduleTextAlwaysCarriesTheMarkerAndNoOtherInfoDoes) {
    // 0 and 0xFFFFFFFF are the ends of what the four-byte time field can hold.
    for (qint64 moment : {qint64(0), qint64(1), qint64(1798761600), qint64(0xFFFFFFFF)})
        EXPECT_TRUE(ScheduleText::isScheduled(ScheduleText::format(moment))) << moment;
    for (const QString& info :
         QStringList{Strings::szPendingInfo, Strings::szStartedInfo,
                     Strings::szCannotOpenPrefix + QStringLiteral("http://h/x")})
        EXPECT_FALSE(ScheduleText::isScheduled(info)) << qPrintable(info);
}

// Two rows: an address with a comment and a scheduled one.
QByteArray twoRows(const QByteArray& count = "2") {
    // The count is passed as text so that a test can claim any number over the same two rows. With
    // the default count this makes 35 bytes, 19 of them up to the end of the first row.
    return record(count) + record("http://h/a") + record("c") + timeBytes(0) +
           record("http://h/b") + record("") + timeBytes(1798761600);
}

TEST_F(QueueFileTest, DamagedFilesKeepTheCompleteRowsBeforeTheDamage) {
    const QByteArray whole = twoRows();
    const int firstRowEnd = 2 + 11 + 2 + 4;
    // The cuts run from 0 to 34 bytes, so something is missing each time and one message is
    // expected each time. From 19 on the first row is complete; at 34 the second lacks only its
    // last time byte and is still dropped.
    for (int cut = 0; cut < whole.size(); ++cut) {
        // Loading appends, so rows and messages of the previous cut would otherwise be counted
        // again.
        view.model()->clear();
        answerer.messages.clear();
        load(fileWith(whole.left(cut)));
        const int complete = cut < firstRowEnd ? 0 : 1;
        EXPECT_EQ(view.rowCount(), complete) << "cut at " << cut;
        EXPECT_EQ(messageTexts(), std::vector<QString>{Strings::szQueueReadError})
            << "cut at " << cut;
    }
}

TEST_F(QueueFileTest, CountsAreReadLikeAtoiAndNeverTrusted) {
    // Leading space, a plus sign and trailing text are accepted around the number; text without a
    // number and negative counts give no rows and no message. A count that is too large still
    // delivers the rows present, then reports the read error.
    const struct {
        QByteArray bytes;
        int rows;
        bool message;
    } cases[] = {
        {twoRows("3"), 2, true},           // more rows claimed than present
        {twoRows("2000000000"), 2, true},  // nothing reserved for the claim
        {twoRows("99999999999999"), 2, true},
        {twoRows(" +2 rows"), 2, false},
        {twoRows("1"), 1, false},  // later bytes are ignored
        {twoRows("abc"), 0, false},
        {twoRows("-4"), 0, false},
        {record("1") + hex("ffffffffffff") + QByteArray(8, 'x'), 0, true},  // a huge length
    };
    for (const auto& c : cases) {
        view.model()->clear();
        answerer.messages.clear();
        load(fileWith(c.bytes));
        EXPECT_EQ(view.rowCount(), c.rows) << c.bytes.toHex().constData();
        EXPECT_EQ(answerer.messages.size(), c.message ? 1u : 0u) << c.bytes.toHex().constData();
    }
}

TEST_F(QueueFileTest, PathsThatCannotBeOpenedAreNamedAndChangeNothing) {
    add({QStringLiteral("http://h/keep"), {}, {}, 0});
    const QString missing = path("no-such-folder/q.fq");
    save(missing);
    load(path("absent.fq"));
    // The save is reported first. The load message also carries the system's reason, taken from
    // strerror here so that the comparison follows the machine's own wording.
    EXPECT_EQ(messageTexts(),
              (std::vector<QString>{
                  Strings::szCannotOpenPrefix + missing,
                  Strings::szCannotOpenBecause.arg(
                      path("absent.fq"), QString::fromLocal8Bit(std::strerror(ENOENT)))}));
    EXPECT_EQ(view.rowCount(), 1);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(QueueFileTest, AFailedSaveSaysSoAndLeavesTheOldFileWhole) {
    const QByteArray old = twoRows();
    const QString target = fileWith(old, "old.fq");
    // Each row takes at least 16 bytes, so 200 rows need over 3200 and cannot fit within the limit
    // of 1000.
    for (int i = 0; i < 200; ++i) add({QStringLiteral("http://h/%1").arg(i), {}, {}, 0});
    {
        // The limit holds only inside this block, so the checks afterwards run without it.
        FileSizeLimit limit(1000);
        save(target);
    }
    ASSERT_EQ(answerer.messages.size(), 1u);
    // The message's second part is not known in advance, so it is filled in empty and only the
    // text ahead of the line break, less one character, is compared.
    const QString expectedStart = Strings::szQueueWriteError.arg(target, QString());
    EXPECT_TRUE(
        answerer.messages[0].text.startsWith(expectedStart.left(expectedStart.indexOf(u'\n') - 1)))
        << qPrintable(answerer.messages[0].text);
    EXPECT_EQ(contents(target), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.fq")})
        << "a temporary file was left";
}

TEST_F(QueueFileTest, TheCommandsAskForAPathAndStopWhenCancelled) {
    add({QStringLiteral("http://h/a"), {}, {}, 0});
    // No path has been given to the answerer, so both commands ask and then stop: no message, no
    // file, and the row stays.
    view.actions()->action(QueueActions::SaveQueue)->trigger();
    view.actions()->action(QueueActions::OpenQueue)->trigger();
    ASSERT_EQ(answerer.fileRequests.size(), 2u);
    EXPECT_EQ(answerer.fileRequests[0].caption, Strings::szSaveQueueCaption);
    EXPECT_EQ(answerer.fileRequests[1].caption, Strings::szOpenQueueCaption);
    EXPECT_EQ(answerer.fileRequests[1].filter, Strings::szQueueOpenFilter);
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_EQ(view.rowCount(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}
