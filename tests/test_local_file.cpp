#include <gtest/gtest.h>

#include "engine/LocalFile.h"
#include "engine/LocalFileNamer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A transfer's bytes: a different value at each offset, so misplaced blocks show.
QByteArray pattern(qsizetype size, int seed = 0) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * 7 + seed) % 251);
    return bytes;
}

// Writes `bytes` in blocks of at most 1024, as the run does.
bool writeInBlocks(LocalFile& file, const QByteArray& bytes) {
    for (qsizetype at = 0; at < bytes.size(); at += 1024)
        if (!file.write(bytes.constData() + at, std::min<qsizetype>(1024, bytes.size() - at)))
            return false;
    return true;
}

class LocalFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    QString dir() const { return tmp.path() + u'/'; }
    QString at(const QString& name) const { return dir() + name; }
    QTemporaryDir tmp;
};
}  // namespace

TEST(LocalFileNamer, NameIsTheLastSegmentWithItsQuery) {
    const struct {
        const char* object;
        const char* name;
    } cases[] = {
        {"/pub/dir/file.zip", "file.zip"},
        {"/a/b?x=1&y=2", "b?x=1&y=2"},
        {"/a/My%20File.TXT", "My%20File.TXT"},
        {"/get?path=/x/y.zip", "y.zip"},
        {"/dir/", ""},
        {"/", ""},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalFileNamer::fileNameFromObject(QString::fromUtf8(c.object)),
                  QString::fromUtf8(c.name))
            << c.object;
}

TEST_F(LocalFileTest, NewNamePolicyTakesTheFirstFreeName) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, QByteArray>> existing;  // name, content
        std::vector<const char*> directories;
        int policy;
        const char* chosen;
    } cases[] = {
        {"nothing there", {}, {}, LocalFileNamer::NewName, "f.bin"},
        {"plain name empty", {{"f.bin", ""}}, {}, LocalFileNamer::NewName, "f.bin"},
        {"plain taken, first numbered empty", {{"f.bin", "old"}, {"1_f.bin", ""}}, {},
         LocalFileNamer::NewName, "1_f.bin"},
        {"plain and first numbered taken", {{"f.bin", "old"}, {"1_f.bin", "old"}}, {},
         LocalFileNamer::NewName, "2_f.bin"},
        {"a directory of that name", {}, {"f.bin"}, LocalFileNamer::NewName, "f.bin"},
        {"resume keeps the plain name", {{"f.bin", "old"}}, {}, LocalFileNamer::Resume, "f.bin"},
        {"write over keeps the plain name", {{"f.bin", "old"}}, {}, 0, "f.bin"},
    };
    for (const auto& c : cases) {
        QTemporaryDir fresh;
        const QString d = fresh.path() + u'/';
        for (const auto& [name, content] : c.existing) writeFile(d + name, content);
        for (const char* name : c.directories) ASSERT_TRUE(QDir(d).mkdir(name));
        EXPECT_EQ(LocalFileNamer::nameForAttempt(c.policy, d, QStringLiteral("f.bin")),
                  QString::fromUtf8(c.chosen))
            << c.what;
    }
}

TEST_F(LocalFileTest, NumberedNameIsWrittenAndARetryAfterDataMovesOn) {
    writeFile(at("f.bin"), "older data");
    writeFile(at("1_f.bin"), "");

    QString name = LocalFileNamer::nameForAttempt(LocalFileNamer::NewName, dir(), "f.bin");
    ASSERT_EQ(name, QStringLiteral("1_f.bin"));
    LocalFile first;
    ASSERT_TRUE(first.open(dir(), name));
    ASSERT_TRUE(first.write("partial", 7));
    ASSERT_TRUE(first.close());  // the attempt ended in a retry

    name = LocalFileNamer::nameForAttempt(LocalFileNamer::NewName, dir(), name);
    EXPECT_EQ(name, QStringLiteral("1_1_f.bin"));
    EXPECT_EQ(readFile(at("f.bin")), QByteArray("older data"));
    EXPECT_EQ(readFile(at("1_f.bin")), QByteArray("partial"));
}

TEST_F(LocalFileTest, UnusableNamesAreRefusedAndNothingIsWritten) {
    ASSERT_TRUE(QDir(dir()).mkdir("sub"));
    const QStringList names = {QString(), ".", "..", "sub", "a/b", QStringLiteral("a") + QChar(0),
                               QString(300, u'n')};
    for (const QString& name : names) {
        LocalFile file;
        EXPECT_FALSE(file.open(dir(), name)) << name.toStdString();
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(file.errorString().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(QDir(dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"sub"});
    EXPECT_TRUE(QDir(dir() + "sub").isEmpty());

    QString why;
    EXPECT_TRUE(LocalFileNamer::localPath(QString(), "f.bin", &why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(LocalFileTest, DirectoryWithoutTrailingSlashStillHoldsTheFile) {
    const QString bare = tmp.path();
    EXPECT_EQ(LocalFileNamer::localPath(bare, "f.bin", nullptr), bare + QStringLiteral("/f.bin"));
    LocalFile file;
    ASSERT_TRUE(file.open(bare, "f.bin"));
    ASSERT_TRUE(file.write("x", 1));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(at("f.bin")), QByteArray("x"));
}

TEST_F(LocalFileTest, NameWithQueryIsKept) {
    const QString name = LocalFileNamer::fileNameFromObject("/cgi/get?id=7&t=a");
    LocalFile file;
    ASSERT_TRUE(file.open(dir(), name));
    ASSERT_TRUE(file.write("data", 4));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(at("get?id=7&t=a")), QByteArray("data"));
}

TEST_F(LocalFileTest, OpeningAloneLeavesAnOlderFileAsItWas) {
    writeFile(at("f.bin"), "older content");
    {
        LocalFile file;
        ASSERT_TRUE(file.open(dir(), "f.bin"));
        EXPECT_EQ(file.position(), 0);
        EXPECT_EQ(file.size(), 13);
    }  // an error page in the first block: nothing was written
    EXPECT_EQ(readFile(at("f.bin")), QByteArray("older content"));
}

TEST_F(LocalFileTest, WritingFromZeroEndsAtTheNewLength) {
    const QByteArray older = pattern(300 * 1024, 1);
    const QByteArray newer = pattern(130 * 1024 + 17, 2);  // more than one gathered piece
    writeFile(at("f.bin"), older);
    LocalFile file;
    ASSERT_TRUE(file.open(dir(), "f.bin"));
    ASSERT_TRUE(writeInBlocks(file, newer));
    EXPECT_EQ(file.position(), newer.size());
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(at("f.bin")), newer);
}

TEST_F(LocalFileTest, ResumeContinuesOnlyWhenTheServerPositions) {
    const QByteArray whole = pattern(5000);
    const struct {
        const char* what;
        QByteArray local;
        bool serverPositions;
        qint64 received;
    } cases[] = {
        {"server positions", whole.first(3000), true, 3000},
        {"server ignores the range: a longer other version is written over", pattern(9000, 3),
         false, 0},
        {"empty local file", QByteArray(), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(at("r.bin"), c.local);
        LocalFile file;
        ASSERT_TRUE(file.open(dir(), "r.bin"));
        qint64 askedFor = -1;
        const qint64 received = file.resume([&](qint64 offset) {
            askedFor = offset;
            return c.serverPositions;
        });
        EXPECT_EQ(received, c.received);
        EXPECT_EQ(askedFor, c.local.isEmpty() ? -1 : c.local.size());
        EXPECT_EQ(file.position(), received);
        ASSERT_TRUE(writeInBlocks(file, whole.mid(received)));
        ASSERT_TRUE(file.close());
        EXPECT_EQ(readFile(at("r.bin")), whole);
    }
}

TEST_F(LocalFileTest, AFullDiskIsReportedNotSwallowed) {
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
    LocalFile file;
    ASSERT_TRUE(file.open("/dev/", "full"));
    const QByteArray bytes = pattern(200 * 1024);
    EXPECT_FALSE(writeInBlocks(file, bytes) && file.close());
    EXPECT_FALSE(file.errorString().isEmpty());
}
