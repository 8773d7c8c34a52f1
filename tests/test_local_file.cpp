/*
 * Tests how a downloaded file gets its name, its folder and its bytes on disk. The first tests
 * turn URLs, server suggestions and header values into names. The fixture tests open a name in a
 * temporary DownloadFolder with create() or openExisting(), may then choose continueFrom(),
 * writeBeside() or expectEnd(), send blocks through write(), and read the result back after
 * close(), because close() settles whether new data stays, replaces the old file or goes.
 * FileOrigin's attribute switch is shared by the whole process, so tests that turn it off turn it
 * on again.
 */
#include <gtest/gtest.h>

#include "engine/ContentDisposition.h"
#include "engine/DownloadFolder.h"
#include "engine/FileOrigin.h"
#include "engine/HeldName.h"
#include "engine/LocalFile.h"
#include "engine/LocalFileNamer.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// The assertion returns from this helper alone, so a test that calls it runs on after a failed
// open, with the failure recorded. Truncating lets table loops reuse one name with fresh contents.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // The marker text keeps a file that cannot be opened apart from one that is empty, which some
    // cases expect.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A transfer's bytes: a different value at each offset, so misplaced blocks show.
QByteArray pattern(qsizetype size, int seed = 0) {
    QByteArray bytes(size, Qt::Uninitialized);
    // 7 and 251 share no factor, so the values repeat after 251 bytes and not sooner. A shift by
    // one 1024-byte block still shows, since 1024 = 4 * 251 + 20. Two seeds less than 251 apart
    // give arrays that differ at every offset.
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * 7 + seed) % 251);
    return bytes;
}

// Writes `bytes` in blocks of at most 1024, as the run does.
bool writeInBlocks(LocalFile& file, const QByteArray& bytes, qsizetype block = 1024) {
    // The last block is whatever remains: 20000 bytes go out as 19 blocks of 1024 and one of 544.
    // The loop stops at the first refused write, and empty data makes no write and counts as
    // success.
    for (qsizetype at = 0; at < bytes.size(); at += block)
        if (!file.write(bytes.constData() + at, std::min<qsizetype>(block, bytes.size() - at)))
            return false;
    return true;
}

class LocalFileTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so the tests can rely on an open folder. Each test
    // gets its own fixture object and with it its own empty directory.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(folder.open(tmp.path()));
    }
    QString at(const QString& name) const { return tmp.path() + u'/' + name; }
    QStringList entries() const {
        // Hidden and System bring in dot files, fifos and dangling links, so a leftover side file
        // cannot escape a comparison with the expected list. Sorting by name makes that list
        // predictable.
        return QDir(tmp.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    // Declared before the folder, so it is destroyed after it: the directory is removed once the
    // folder object is gone.
    QTemporaryDir tmp;
    DownloadFolder folder;
};
}  // namespace

TEST(LocalFileNamer, NamesAreReadableAndSafe) {
    const QString longStem(300, u'n');
    // The rows fix the order of the steps. The query is cut before the last slash is sought, so
    // "/get?path=/x/y.zip" gives "get". The path is split before it is decoded, so an encoded
    // slash becomes an underscore instead of a separator: "..%2F..%2Fetc%2Fpasswd" turns into
    // "_.._etc_passwd" once the leading dots are dropped. Bytes that are not valid UTF-8 keep
    // their percent form.
    const struct {
        const char* object;
        QString name;
    } cases[] = {
        {"/pub/dir/file.zip", "file.zip"},
        {"/my%20file.txt", "my file.txt"},
        {"/a:b.txt", "a:b.txt"},
        {"/%E6%97%A5%E6%9C%AC.txt", QString::fromUtf8("日本.txt")},
        {"/get.php?id=1", "get.php"},
        {"/get?path=/x/y.zip", "get"},
        {"/a/My%20File.TXT#part", "My File.TXT"},
        {"/dir/", "example.org_index.html"},
        {"/", "example.org_index.html"},
        {"/a%0Ab.txt", "a_b.txt"},
        {"/a%00b", "a_b"},
        {"/..%2F..%2Fetc%2Fpasswd", "_.._etc_passwd"},
        {"/.hidden", "hidden"},
        {"/..", "download"},
        {"/%FF%FE.bin", "%FF%FE.bin"},
        {"/a%E2%80%AEtxt.exe", "a_txt.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalFileNamer::fileNameFromUrl(QString::fromUtf8(c.object), "example.org"),
                  c.name)
            << c.object;

    // The limit counts UTF-8 bytes and the extension survives the cut: 300 letters and ".txt" make
    // 304 bytes, of which 251 letters and the extension remain.
    const QString cut = LocalFileNamer::fileNameFromUrl(u'/' + longStem + ".txt", "h");
    EXPECT_EQ(cut.toUtf8().size(), 255);
    EXPECT_TRUE(cut.endsWith("n.txt"));
    // Each of these characters takes three bytes, and a cut must not split one. Beside ".txt"
    // there is room for 251 bytes, so at most 83 characters fit, 253 bytes in all; hence a bound
    // here and not an exact length.
    const QString wide = LocalFileNamer::fitName(QString(200, QChar(0x65e5)) + ".txt", 255);
    EXPECT_LE(wide.toUtf8().size(), 255);
    EXPECT_TRUE(wide.endsWith(QString(QChar(0x65e5)) + ".txt"));
    // The prefix "12_" counts toward the limit too, so the stem gives up three more letters: 3 +
    // 248 + 4 = 255.
    const QString numbered = LocalFileNamer::numberedName(12, cut, 255);
    EXPECT_EQ(numbered.toUtf8().size(), 255);
    EXPECT_TRUE(numbered.startsWith("12_n") && numbered.endsWith("n.txt"));
}

// Both slash and backslash separate parts, whatever system the server runs. Unlike a URL, which
// falls back to a made-up name, a suggestion with nothing usable in it gives an empty string.
TEST(LocalFileNamer, ServerSuggestionsKeepOnlyTheirLastPart) {
    EXPECT_EQ(LocalFileNamer::suggestedName("../../etc/passwd"), "passwd");
    EXPECT_EQ(LocalFileNamer::suggestedName("C:\\Users\\x\\report.pdf"), "report.pdf");
    EXPECT_EQ(LocalFileNamer::suggestedName("line\nbreak.txt"), "line_break.txt");
    EXPECT_EQ(LocalFileNamer::suggestedName("..."), QString());
    EXPECT_EQ(LocalFileNamer::suggestedName("dir/"), QString());
    EXPECT_EQ(LocalFileNamer::suggestedName(QString()), QString());
}

TEST(ContentDisposition, ExtendedNameBeforePlainName) {
    // The extended form wins wherever it stands in the header, its charset name is matched without
    // regard to case, and a language tag is skipped. A charset that cannot be decoded falls back
    // to the plain name. A path comes back unchanged: cutting it down to its last part is the work
    // of suggestedName().
    const struct {
        const char* header;
        QString name;
    } cases[] = {
        {"attachment; filename=\"a b.pdf\"", "a b.pdf"},
        {"attachment; filename=plain.txt", "plain.txt"},
        {"attachment; filename*=UTF-8''%E2%82%AC%20rates.txt; filename=\"rates.txt\"",
         QString::fromUtf8("€ rates.txt")},
        {"attachment; filename=\"rates.txt\"; filename*=utf-8'en'%E2%82%AC.txt",
         QString::fromUtf8("€.txt")},
        {"attachment; filename*=ISO-8859-1''%E9t%E9.txt", QString::fromUtf8("été.txt")},
        {"attachment; filename*=KOI8-R''%C1.txt; filename=\"fallback.txt\"", "fallback.txt"},
        {"attachment; filename=\"semi;colon \\\"q\\\".txt\"; size=3", "semi;colon \"q\".txt"},
        {"inline", ""},
        {"attachment; filename=\"../../etc/passwd\"", "../../etc/passwd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentDisposition::fileName(c.header), c.name) << c.header;
}

TEST_F(LocalFileTest, CreatingIsExclusiveAndNeverThroughALink) {
    writeFile(at("file"), "old");
    writeFile(at("target"), "outside");
    ASSERT_TRUE(QFile::link(at("target"), at("link")));
    ASSERT_TRUE(QFile::link(at("nowhere"), at("dangling")));
    ASSERT_TRUE(QDir(tmp.path()).mkdir("dir"));
    // Opening a fifo can block until its other end is opened, so openExisting() has to turn it
    // down without waiting, or this test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
    using O = LocalFile::Opened;
    // For create(), anything already under the name is Taken, except a link, which both calls
    // report as Link whether or not its target exists.
    const struct {
        const char* name;
        O create;
        O existing;
    } cases[] = {
        {"file", O::Taken, O::Yes},     {"link", O::Link, O::Link},
        {"dangling", O::Link, O::Link}, {"dir", O::Taken, O::NotFile},
        {"fifo", O::Taken, O::NotFile}, {"new", O::Yes, O::Yes},  // made by the first open
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both objects live until the end of the round, so in the "new" row openExisting() finds
        // the file that create() has just made and still holds open.
        LocalFile created, opened;
        EXPECT_EQ(created.create(folder, c.name), c.create);
        EXPECT_EQ(opened.openExisting(folder, c.name), c.existing);
    }
    // Had a link been followed, "target" could have been changed, or "nowhere" created through the
    // dangling link.
    EXPECT_EQ(readFile(at("target")), QByteArray("outside"));
    EXPECT_FALSE(QFileInfo::exists(at("nowhere")));
    EXPECT_EQ(readFile(at("file")), QByteArray("old"));
    // The created file got no byte and went again.
    EXPECT_FALSE(QFileInfo::exists(at("new")));
}

TEST_F(LocalFileTest, ACreatedFileStaysOnlyWithDataOrAsAWholeEmptyTransfer) {
    {
        LocalFile file;
        ASSERT_EQ(file.create(folder, "none"), LocalFile::Opened::Yes);
        EXPECT_TRUE(QFileInfo::exists(at("none")));  // the name is reserved at once
        EXPECT_TRUE(file.close());
    }
    // An empty file stays when close(true) says the transfer is complete; the plain close() above
    // dropped one. With data in it, the plain close() is enough to keep the file.
    LocalFile empty, data;
    ASSERT_EQ(empty.create(folder, "empty"), LocalFile::Opened::Yes);
    EXPECT_TRUE(empty.close(true));
    ASSERT_EQ(data.create(folder, "data"), LocalFile::Opened::Yes);
    ASSERT_TRUE(data.write("abc", 3));
    EXPECT_TRUE(data.close());
    EXPECT_EQ(entries(), (QStringList{"data", "empty"}));
    EXPECT_EQ(readFile(at("data")), QByteArray("abc"));
}

TEST_F(LocalFileTest, AContinuedFileIsComparedBeforeAnythingIsAppended) {
    const QByteArray whole = pattern(20000);
    // The first bytes to arrive are compared with the end of the local file. For 9000 local bytes
    // the comparison starts at 9000 - 4096 = 4904, so four blocks are checked before the fifth is
    // appended. If the server starts from 0 instead, its first byte, 0, meets the local byte at
    // 4904, which is 192, and the write is refused.
    const struct {
        const char* what;
        QByteArray local;
        qint64 from;
        QByteArray incoming;
        bool mismatch;
    } cases[] = {
        {"tail agrees", whole.first(9000), 9000 - 4096, whole.mid(9000 - 4096), false},
        {"small file from 0", whole.first(100), 0, whole, false},
        {"tail differs", pattern(9000, 5), 9000 - 4096, whole.mid(9000 - 4096), true},
        {"server sent from 0", whole.first(9000), 9000 - 4096, whole, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(at("r.bin"), c.local);
        LocalFile file;
        ASSERT_EQ(file.openExisting(folder, "r.bin"), LocalFile::Opened::Yes);
        // Moves the position back to where the comparison starts, while held() still counts the
        // whole local file.
        file.continueFrom(c.from);
        EXPECT_EQ(file.position(), c.from);
        EXPECT_EQ(file.held(), c.local.size());
        EXPECT_EQ(writeInBlocks(file, c.incoming), !c.mismatch);
        EXPECT_EQ(file.mismatch(), c.mismatch);
        // A mismatch is not a write error: close() succeeds even when told the transfer is
        // complete, and the old bytes stay as they were.
        EXPECT_EQ(file.close(true), true);
        EXPECT_EQ(readFile(at("r.bin")), c.mismatch ? c.local : whole);
    }
}

TEST_F(LocalFileTest, ABesideFileReplacesOnlyWithMoreOrWhenComplete) {
    const QByteArray older = pattern(10000, 1), newer = pattern(30000, 2);
    // With 10000 old bytes, a broken-off transfer of 6000 is dropped and one of 20000 takes the
    // name. A complete transfer replaces the old file at any length, even zero.
    const struct {
        const char* what;
        qint64 written;
        bool ended;
        QByteArray result;
    } cases[] = {
        {"error page: nothing written", 0, false, older},
        {"broke off before it held more", 6000, false, older},
        {"broke off after it held more", 20000, false, newer.first(20000)},
        {"shorter, complete", 4000, true, newer.first(4000)},
        {"empty, complete", 0, true, QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(at("f.bin"), older);
        LocalFile file;
        ASSERT_EQ(file.openExisting(folder, "f.bin"), LocalFile::Opened::Yes);
        ASSERT_TRUE(file.writeBeside());
        ASSERT_TRUE(writeInBlocks(file, newer.first(std::min<qint64>(c.written, newer.size()))));
        EXPECT_TRUE(file.close(c.ended));
        EXPECT_EQ(readFile(at("f.bin")), c.result);
        // Whichever side wins, no second file may be left in the folder after the close.
        EXPECT_EQ(entries(), QStringList{"f.bin"});
    }
}

TEST_F(LocalFileTest, OriginIsRecordedInAttributesOrBeside) {
    FileOrigin origin;
    origin.url = "http://h/f.bin";
    origin.etag = "\"v1\"";
    origin.lastModified = "Sat, 01 Jan 2028 00:00:00 GMT";
    for (bool attributes : {true, false}) {
        SCOPED_TRACE(attributes);
        // Each round writes and reads through the same kind of storage: file attributes first,
        // then a dot file beside the download.
        FileOrigin::setUseAttributes(attributes);
        {
            LocalFile file;
            ASSERT_EQ(file.create(folder, "f.bin"), LocalFile::Opened::Yes);
            file.setOrigin(origin);
            ASSERT_TRUE(file.write("x", 1));
            ASSERT_TRUE(file.close(true));
        }
        LocalFile again;
        ASSERT_EQ(again.openExisting(folder, "f.bin"), LocalFile::Opened::Yes);
        const FileOrigin read = again.recordedOrigin();
        EXPECT_EQ(read.url, origin.url);
        EXPECT_EQ(read.validator(), origin.etag);
        EXPECT_EQ(read.lastModified, origin.lastModified);
        EXPECT_EQ(entries().contains(".f.bin.ferry-origin"), !attributes);
        // The record beside the file is a separate entry, so both names are removed before the
        // next round.
        again.close();
        QFile::remove(at("f.bin"));
        QFile::remove(at(".f.bin.ferry-origin"));
    }
    FileOrigin::setUseAttributes(true);

    // A weak etag does not promise identical bytes, so it cannot vouch for continuing a file, and
    // validator() falls back to the date.
    FileOrigin weak;
    weak.etag = "W/\"w\"";
    weak.lastModified = "date";
    EXPECT_EQ(weak.validator(), QByteArray("date"));
    FileOrigin changed = origin;
    changed.etag = "\"v2\"";
    EXPECT_TRUE(changed.differsFrom(origin));
    // An origin with nothing recorded is no evidence of a change, whereas a different etag is,
    // even with the same URL and date.
    EXPECT_FALSE(FileOrigin().differsFrom(origin));
}

TEST_F(LocalFileTest, AForgedRecordCannotReachARequestHeader) {
    FileOrigin::setUseAttributes(false);
    writeFile(at("f.bin"), "x");
    // The record holds one value per line: URL, etag, date. The second line here ends in a
    // carriage return, which could break up a header line if sent back to a server, so the etag is
    // dropped as a whole while the URL is still used.
    writeFile(at(".f.bin.ferry-origin"), "http://h/f.bin\n\"a\"\r\nX-Evil: 1\nSat\n");
    LocalFile file;
    ASSERT_EQ(file.openExisting(folder, "f.bin"), LocalFile::Opened::Yes);
    const FileOrigin read = file.recordedOrigin();
    FileOrigin::setUseAttributes(true);
    EXPECT_EQ(read.url, "http://h/f.bin");
    EXPECT_TRUE(read.etag.isEmpty());
}

TEST(HeldName, OneHolderPerName) {
    // Holding is tracked across all HeldName objects, each with one name at a time. Asking again
    // for a name one already holds succeeds, while a second holder is refused until release().
    HeldName first, second;
    EXPECT_TRUE(first.hold("/d/a"));
    EXPECT_TRUE(first.hold("/d/a"));
    EXPECT_FALSE(second.hold("/d/a"));
    EXPECT_TRUE(second.hold("/d/b"));
    EXPECT_TRUE(HeldName::isHeld("/d/a"));
    first.release();
    EXPECT_FALSE(HeldName::isHeld("/d/a"));
    EXPECT_TRUE(second.hold("/d/a"));  // holding another releases "/d/b"
    EXPECT_FALSE(HeldName::isHeld("/d/b"));
}

TEST(DownloadFolder, AMissingFolderIsCreatedWithItsParents) {
    QTemporaryDir tmp;
    const QString deep = tmp.path() + "/a/b/c/";
    DownloadFolder folder;
    ASSERT_TRUE(folder.open(deep)) << folder.errorString().toStdString();
    // The path is reported in canonical form, with links in the temporary path resolved and the
    // trailing slash gone.
    EXPECT_EQ(folder.path(), QFileInfo(tmp.path()).canonicalFilePath() + "/a/b/c");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(deep).constData(), &st), 0);
    // The mask picks out the group and other bits, so the new folder must be open to its owner
    // alone.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_GE(folder.nameLimit(), 14);
}

TEST(DownloadFolder, AFolderThatCannotBeMadeSaysWhereAndWhy) {
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/plain", "x");
    const struct {
        QString directory;
        QString reason;
    } cases[] = {
        {tmp.path() + "/plain/sub", qt_error_string(ENOTDIR)},
        {tmp.path() + "/plain", qt_error_string(ENOTDIR)},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        DownloadFolder folder;
        EXPECT_FALSE(folder.open(c.directory));
        EXPECT_TRUE(folder.errorString().contains(c.directory))
            << folder.errorString().toStdString();
        EXPECT_TRUE(folder.errorString().contains(c.reason)) << folder.errorString().toStdString();
    }
    if (::geteuid() == 0) return;  // root creates folders anywhere
    ASSERT_TRUE(QDir(tmp.path()).mkdir("locked"));
    // Read and execute without write: the folder can be entered, but creating "new" in it fails
    // with EACCES.
    ASSERT_TRUE(QFile::setPermissions(tmp.path() + "/locked", QFile::ReadOwner | QFile::ExeOwner));
    DownloadFolder folder;
    EXPECT_FALSE(folder.open(tmp.path() + "/locked/new"));
    EXPECT_TRUE(folder.errorString().contains(qt_error_string(EACCES)));
}

// Small blocks are gathered, large ones go out with what was gathered before them; whatever the
// mix, the file gets every byte in order and held() counts each block at once.
TEST_F(LocalFileTest, BlocksOfEverySizeArriveInOrder) {
    const QByteArray data = pattern(3 * 1024 * 1024 + 777);
    const struct {
        const char* what;
        // The sizes 65535, 65536 and 65537 lie just below, at and just above 64 KiB, and the small
        // ones around them leave different amounts gathered when a large block comes.
        QList<qsizetype> sizes;  // repeated until the data is written
    } cases[] = {
        {"1 KiB blocks", {1024}},
        {"64 KiB blocks", {64 * 1024}},
        {"odd sizes around the gathering", {1, 1023, 65535, 65536, 65537, 3000, 200000}},
        {"small after large", {100000, 7, 1024, 63 * 1024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalFile file;
        ASSERT_EQ(file.create(folder, "mixed.bin"), LocalFile::Opened::Yes);
        qsizetype done = 0;
        for (int i = 0; done < data.size(); ++i) {
            // Cuts the last block to what is left, so the total is exactly 3 MiB + 777 bytes
            // whichever sizes are cycled.
            const qsizetype size = std::min(c.sizes[i % c.sizes.size()], data.size() - done);
            ASSERT_TRUE(file.write(data.constData() + done, size));
            done += size;
            // Checked after each write, so bytes still gathered in memory must count as well as
            // those already on disk.
            ASSERT_EQ(file.held(), done);
        }
        EXPECT_TRUE(file.close(true));
        EXPECT_EQ(readFile(at("mixed.bin")), data);
        QFile::remove(at("mixed.bin"));
    }
}

// The disk space a file takes: what its blocks hold, allocated ahead or not.
qint64 allocatedBytes(const QString& path) {
    struct stat st {};
    // st_blocks counts units of 512 bytes whatever the file system's block size. The plain file
    // size would not do, since space can be allocated beyond it.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_blocks) * 512 : -1;
}

// With an announced end, space is taken a little ahead of the data and never past the end (a
// hostile announcement takes no more); whatever no data reached is given back at the close,
// for a finished, a broken-off and a beside file alike. Reads ending on the boundaries that
// blockToBoundary gives, the data arrives whole.
TEST_F(LocalFileTest, SpaceTakenAheadStaysNearTheDataAndGoesBackAtTheClose) {
    const qint64 mib = 1024 * 1024;
    const QByteArray data = pattern(40 * mib + 12345);
    const struct {
        const char* what;
        qint64 announced;
        qint64 written;  // how much arrives before the close
        bool beside;
    } cases[] = {
        {"whole, as announced", data.size(), data.size(), false},
        {"broken off", data.size(), 25 * mib + 7, false},
        {"a hostile announcement", qint64(1) << 40, 30 * mib, false},
        {"beside a longer file, broken off", data.size(), 20 * mib + 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.beside) writeFile(at("ahead.bin"), QByteArray(30 * mib, 'x'));
        LocalFile file;
        ASSERT_EQ(
            c.beside ? file.openExisting(folder, "ahead.bin") : file.create(folder, "ahead.bin"),
            LocalFile::Opened::Yes);
        if (c.beside) {
            ASSERT_TRUE(file.writeBeside());
        }
        file.expectEnd(c.announced);
        // The old file keeps its space while the beside file grows, and the sum below covers both,
        // so its share is taken off first.
        const qint64 before = c.beside ? allocatedBytes(at("ahead.bin")) : 0;
        qint64 done = 0;
        qint64 mostAhead = 0;
        for (int i = 0; done < c.written; ++i) {
            // Mostly blocks up to the next boundary, now and then an odd one.
            const qint64 size = std::min(i % 7 == 6 ? 1000 + i : file.blockToBoundary(256 * 1024),
                                         c.written - done);
            ASSERT_TRUE(file.write(data.constData() + done, size));
            done += size;
            qint64 allocated = -before;
            for (const QString& name : entries()) allocated += allocatedBytes(at(name));
            mostAhead = std::max(mostAhead, allocated - file.held());
        }
        // One bound for all rows: announcing 1 TiB may not reserve more than announcing the true
        // length.
        EXPECT_LE(mostAhead, 17 * mib);
        EXPECT_TRUE(file.close(done == data.size()));
        const QByteArray kept = readFile(at("ahead.bin"));
        // Only the beside row gets here: 20 MiB + 3 bytes broke off short of the old 30 MiB, so
        // the old file keeps its name and contents.
        if (c.beside && done < 30 * mib) {
            EXPECT_EQ(kept, QByteArray(30 * mib, 'x'));  // the beside file never took the name
        } else {
            EXPECT_TRUE(kept == data.left(done));
        }
        // The extra MiB leaves room for the file system's rounding; space reserved further ahead
        // must be gone.
        EXPECT_LE(allocatedBytes(at("ahead.bin")), kept.size() + mib);
        EXPECT_EQ(entries(), QStringList{"ahead.bin"});
        QFile::remove(at("ahead.bin"));
    }
}

TEST_F(LocalFileTest, AFileSizeLimitIsAWriteErrorWithItsReason) {
    // The limit cuts a gathered write, and a large block after gathered bytes, in its middle.
    for (const qsizetype block : {qsizetype(1024), qsizetype(64 * 1024), qsizetype(70001)}) {
        SCOPED_TRACE(block);
        LocalFile file;
        ASSERT_EQ(file.create(folder, "big.bin"), LocalFile::Opened::Yes);
        bool written = false;
        {
            FileSizeLimit limit(100 * 1024);
            // The four bytes shift the blocks off the limit. With 1024-byte blocks, 102400 - 4 =
            // 99 * 1024 + 1020, so the cut falls inside the hundredth block. close() belongs to
            // the chain because gathered bytes may not reach the disk before it, and their error
            // would show there.
            written = file.write("head", 4) && writeInBlocks(file, pattern(300 * 1024), block) &&
                      file.close();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(file.errorString(), qt_error_string(EFBIG));
        // What fitted under the limit stays in the file, up to the last byte, although the write
        // as a whole failed.
        EXPECT_EQ(QFileInfo(at("big.bin")).size(), 100 * 1024);
        // A refused write skips the close() in the chain above, so the file is closed here, before
        // its name is removed for the next round.
        file.close();
        QFile::remove(at("big.bin"));
    }
}
