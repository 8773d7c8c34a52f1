#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <optional>

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "tests/fuzz/QueueReaderAgreement.h"
#include "tests/support/PipeDevice.h"

namespace {

QByteArray written(const QString& text) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ArchiveWriter writer(buffer);
    writer.writeString(text);
    EXPECT_TRUE(writer.ok());
    return buffer.data();
}

// Reads one string record from `bytes`, from a file or from a pipe; nullopt when the reader
// refuses it.
std::optional<QString> readOne(const QByteArray& bytes, bool sequential = false) {
    PipeDevice pipe(bytes);
    QBuffer plainBuffer;
    plainBuffer.setData(bytes);
    QIODevice& buffer = sequential ? static_cast<QIODevice&>(pipe) : plainBuffer;
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    ArchiveReader reader(buffer);
    QString text;
    if (!reader.readString(text)) return std::nullopt;
    EXPECT_TRUE(buffer.atEnd()) << "the record left bytes unread";
    return text;
}

QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

}  // namespace

TEST(Archive, WritesEachLengthFormAndReadsItBack) {
    const struct {
        qsizetype length;
        const char* prefix;
    } cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "fe"},
        {255, "ffff00"},
        {300, "ff2c01"},
        {65533, "fffdff"},
        {65534, "fffffffeff0000"},
        {70000, "ffffff70110100"},
    };
    for (const auto& c : cases) {
        const QString text(c.length, u'x');
        const QByteArray bytes = written(text);
        const QByteArray prefix = hex(c.prefix);
        EXPECT_EQ(bytes.left(prefix.size()).toHex(), prefix.toHex()) << c.length;
        EXPECT_EQ(bytes.size(), prefix.size() + c.length) << c.length;
        for (bool sequential : {false, true})
            EXPECT_EQ(readOne(bytes, sequential), text) << c.length << " sequential " << sequential;
    }
}

TEST(Archive, TextIsStoredAsUtf8AndTheLengthCountsBytes) {
    const QString text = QStringLiteral("http://h/caf\u00e9/\u20ac");
    const QByteArray bytes = written(text);
    EXPECT_EQ(quint8(bytes[0]), text.toUtf8().size());
    EXPECT_EQ(bytes.mid(1), text.toUtf8());
    EXPECT_EQ(readOne(bytes), text);
}

TEST(Archive, ReadsWideCharacterRecords) {
    const QString shortText = QStringLiteral("a\u00e9\u20ac");
    QByteArray shortRecord = hex("fffeff03");
    shortRecord += hex("6100e900ac20");
    EXPECT_EQ(readOne(shortRecord), shortText);

    // A wide record of 300 characters uses the 2-byte length after the marker.
    QByteArray longRecord = hex("fffeffff2c01");
    QString longText;
    for (int i = 0; i < 300; ++i) {
        longRecord += hex("3a04");  // U+043A
        longText += QChar(0x043A);
    }
    EXPECT_EQ(readOne(longRecord), longText);
    EXPECT_EQ(readOne(longRecord, true), longText);
}

TEST(Archive, RefusesRecordsThatAreCutOrClaimMoreThanIsLeft) {
    const char* cases[] = {
        "",                      // nothing at all
        "05616263",              // 5 bytes claimed, 3 there
        "ff",                    // 2-byte length cut
        "ff2c01616263",          // 300 claimed
        "ffffff",                // 4-byte length missing
        "ffffffffffffff61",      // about four billion claimed
        "fffe",                  // wide marker cut
        "fffe03610062",          // wide: 3 characters claimed, 2.5 there
        "fffeffffffffffff7f00",  // wide: 2 * 0x7fffffff bytes claimed
        "fffefffeff01",          // a second wide marker
    };
    for (const char* c : cases) {
        EXPECT_EQ(readOne(hex(c)), std::nullopt) << c;
        EXPECT_EQ(readOne(hex(c), true), std::nullopt) << c << " sequential";
    }
}

TEST(Archive, TimesAreFourLittleEndianBytes) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ArchiveWriter writer(buffer);
    writer.writeTime(0x01020304);
    writer.writeTime(0xFFFFFFFFLL);
    writer.writeTime(-5);
    EXPECT_EQ(buffer.data().toHex(), QByteArray("04030201ffffffff00000000"));

    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    ArchiveReader reader(buffer);
    qint64 seconds = 0;
    ASSERT_TRUE(reader.readTime(seconds));
    EXPECT_EQ(seconds, 0x01020304);
    ASSERT_TRUE(reader.readTime(seconds));
    EXPECT_EQ(seconds, 0xFFFFFFFFLL);
    ASSERT_TRUE(reader.readTime(seconds));
    buffer.seek(buffer.size() - 3);
    EXPECT_FALSE(reader.readTime(seconds));
}

TEST(Archive, WriterReportsAFailedWrite) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadOnly);  // refuses writes
    ArchiveWriter writer(buffer);
    writer.writeString(QStringLiteral("http://h/a"));
    EXPECT_FALSE(writer.ok());
}

// The fuzz target's seeds, replayed in every build: each is read alike as a file and as a pipe.
TEST(QueueReaderSeeds, EverySeedReadsTheSameAsAFileAndAsAPipe) {
    const QDir seeds(QStringLiteral(FERRY_FUZZ_SEEDS_DIR));
    const QStringList names = seeds.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile seed(seeds.filePath(name));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly)) << qPrintable(name);
        EXPECT_TRUE(QueueReaderAgreement::holds(seed.readAll())) << qPrintable(name);
    }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A record that claims gigabytes in a small file is refused before anything is allocated for
// it: in a child whose address space allows only a little more than it uses, reading the
// seeds that claim 4 and 8 GB ends normally. (The sanitizers reserve address space of their
// own, so the check runs in the plain build.)
TEST(QueueReaderSeeds, ARecordClaimingGigabytesAllocatesNothing) {
    for (const char* name : {"huge_record", "huge_wide_record"}) {
        QFile seed(QDir(QStringLiteral(FERRY_FUZZ_SEEDS_DIR)).filePath(QLatin1String(name)));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = seed.readAll();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            long pages = 0;
            if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
                std::fclose(statm);
            }
            const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (512u << 20);
            const rlimit limit{room, room};
            if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
            _exit(QueueReaderAgreement::holds(bytes) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << " status " << status;
    }
}
#endif
