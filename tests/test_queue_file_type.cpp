/*
 * Writes files with known contents, asks the desktop's gio tool for the content type of each, and
 * checks that application/x-ferry-queue comes back just for those made by QueueFileWriter. The
 * queue contents come from queueOf, which writes a real file and reads it back. The type rule is
 * built into a MIME database in a temporary folder and gio is pointed there through its
 * environment, so the database must exist before the first query.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "queue/QueueFileWriter.h"

namespace {

// Odd rows carry a time and even rows 0, so a one-row queue holds only 0. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value.
QByteArray queueOf(qsizetype rows) {
    QByteArray bytes;
    QFile file;
    QTemporaryDir dir;
    file.setFileName(dir.filePath(QStringLiteral("q")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(QueueFileWriter::write(file, rows, [](qsizetype i) {
        return QueueRecord{QStringLiteral("http://example.test/file-%1.iso").arg(i),
                           QStringLiteral("comment %1").arg(i), i % 2 ? 1700000000 : 0};
    }));
    file.close();
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace

// The installed type rule, in a data folder of the test's own, over files written by Ferry and
// files that only look alike in their first bytes or their ending.
TEST(QueueFileType, OnlyQueueFilesAreTakenForQueues) {
    const QString database = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (database.isEmpty() || gio.isEmpty()) GTEST_SKIP() << "update-mime-database or gio missing";
    QTemporaryDir dir;
    const QString mime = dir.filePath(QStringLiteral("data/mime"));
    // update-mime-database reads its sources from the packages subfolder, and QFile::copy makes no
    // folders, so this path comes first.
    ASSERT_TRUE(QDir().mkpath(mime + QStringLiteral("/packages")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FERRY_MIME_XML),
                            mime + QStringLiteral("/packages/org.ferry.Ferry.xml")));
    ASSERT_EQ(QProcess::execute(database, {mime}), 0);

    // The name becomes the file's name on disk, so both ending and content can sway the result:
    // "many" must be taken without .fq, and "reads.fq" refused despite it.
    const struct {
        const char* name;
        QByteArray content;
        bool queue;
    } cases[] = {
        {"empty", queueOf(0), true},
        {"one.fq", queueOf(1), true},
        {"many", queueOf(1234), true},
        {"page", "\n<!DOCTYPE html>\n<html><body>x</body></html>\n", false},
        {"todo", "\n1. buy milk\n2. call home\n", false},
        {"manual", "\n=head1 NAME\n\nmanual - a POD page\n\n=cut\n", false},
        {"table", "\n1,2,3\n4,5,6\n", false},
        {"tabbed", "\t123456789\tnine digits after a tab\n", false},
        {"lines", "\n1234567890 ten digits after a line break\n", false},
        {"reads.fq", "@SEQ_1\nGATTTGGGGTTCAAAGCAGT\n+\n!''*((((***+))%%%++\n", false},
        {"list.fq", "a list of another program\n", false},
        {"utf8.fq", QStringLiteral("\n7 Äpfel, 3 Birnen\n").toUtf8(), false},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test's folder comes before the system's types; the data home names a folder that is not
    // created, which keeps the user's own rules out.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       dir.filePath(QStringLiteral("data")) + QStringLiteral(":/usr/share"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("none")));
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.content) == c.content.size());
        // Closing flushes the bytes, which gio reads from another process.
        file.close();
        QProcess info;
        info.setProcessEnvironment(environment);
        info.start(gio, {QStringLiteral("info"), QStringLiteral("-a"),
                         QStringLiteral("standard::content-type"), path});
        ASSERT_TRUE(info.waitForFinished(30000)) << c.name;
        const QString type = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_EQ(type.contains(QStringLiteral("application/x-ferry-queue")), c.queue)
            << c.name << ": " << type.toStdString();
    }
}
