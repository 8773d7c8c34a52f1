#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "platform/IniProfile.h"
#include "queue/QueueStateWriter.h"
#include "queue/TransferHistory.h"

namespace {

// A reader that opened the file before a save: what it reads, and which file it holds.
struct HeldReader {
    explicit HeldReader(const QString& path) : fd(::open(QFile::encodeName(path), O_RDONLY)) {}
    ~HeldReader() {
        if (fd >= 0) ::close(fd);
    }
    QByteArray readAll() const {
        QByteArray bytes;
        char block[4096];
        ::lseek(fd, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) bytes.append(block, n);
        return bytes;
    }
    ino_t inode() const {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? st.st_ino : 0;
    }
    int fd;
};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path), &st) == 0 ? st.st_ino : 0;
}

struct Saver {
    const char* name;
    QString file;  // below the test's folder
    std::function<bool(const QString& folder, int generation)> save;
};

}  // namespace

// Every file of the state and the profile is replaced whole: a reader that opened the old file
// before a save keeps reading the old bytes, all of them, and the name then leads to a new file
// with the new bytes. A writer that wrote in place would show the reader the new or half-new
// bytes through the old file.
TEST(AtomicWrites, ASaveNeverChangesTheFileAReaderHolds) {
    const auto queueRows = [](int generation) {
        QueueStateWriter::Rows rows;
        for (int i = 0; i < 200 * generation; ++i)
            rows.push_back({QStringLiteral("http://h/%1/%2").arg(generation).arg(i), {}, {}, 0});
        return rows;
    };
    const Saver savers[] = {
        {"saved queue", QStringLiteral("ferry/queue.fq"),
         [&](const QString& folder, int generation) {
             QString failure;
             return QueueStateWriter::writeFiles(folder + QStringLiteral("/ferry"),
                                                 queueRows(generation),
                                                 &QueueStateWriter::writeAtomically, failure);
         }},
        {"transfers history", QStringLiteral("transfers.json"),
         [](const QString& folder, int generation) {
             QList<TransferEntry> entries;
             for (int i = 0; i < 100 * generation; ++i) {
                 TransferEntry e;
                 e.url = QStringLiteral("http://h/%1/%2").arg(generation).arg(i);
                 e.state = TransferEntry::State::Done;
                 entries.append(e);
             }
             return TransferHistory::save(folder + QStringLiteral("/transfers.json"), entries);
         }},
        {"profile", QStringLiteral("ferry.conf"),
         [](const QString& folder, int generation) {
             IniProfile profile(folder + QStringLiteral("/ferry.conf"));
             return profile.WriteProfileString(
                 QStringLiteral("Downloads"), QStringLiteral("LogFile"),
                 QString(1000 * generation, QChar(u'a' + generation)));
         }},
    };
    for (const Saver& saver : savers) {
        SCOPED_TRACE(saver.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(saver.file);
        ASSERT_TRUE(saver.save(dir.path(), 1));
        const QByteArray before = contentOf(path);
        ASSERT_FALSE(before.isEmpty());
        const HeldReader reader(path);
        ASSERT_GE(reader.fd, 0);
        const ino_t held = reader.inode();
        ASSERT_TRUE(saver.save(dir.path(), 2));
        EXPECT_EQ(reader.readAll(), before) << "the file a reader held was written in place";
        EXPECT_NE(inodeOf(path), held) << "the name still leads to the old file";
        EXPECT_NE(contentOf(path), before);
    }
}
