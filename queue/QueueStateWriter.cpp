/*
 * Saves one copy of the queue as up to three files in a state folder. The background and the
 * immediate save both end in the static writeFiles, which a SerialWriter runs one at a time, on
 * its worker or on the calling thread. It makes the bytes of the texts and the rows in memory,
 * then hands each file to a replaceable file writer. That writer is shared between threads, so it
 * is set and copied under a mutex, and a save works with its own copy.
 */
#include "queue/QueueStateWriter.h"

#include <QBuffer>
#include <QFile>

#include "app/StateFolder.h"
#include "queue/DownloadRecordsFile.h"
#include "queue/QueueFileWriter.h"
#include "queue/QueueInfoFile.h"
#include "res/QueueStrings.h"

namespace {

QString queueFileOf(const QString& folder) { return folder + QStringLiteral("/queue.fq"); }

QString infoFileOf(const QString& folder) { return folder + QStringLiteral("/queue.info"); }

QString recordsFileOf(const QString& folder) { return folder + QStringLiteral("/queue.downloads"); }

}  // namespace

QueueStateWriter::QueueStateWriter(QString folder, Failed failed)
    : m_folder(std::move(folder)), m_serial(std::move(failed)) {}

QString QueueStateWriter::queuePath() const { return queueFileOf(m_folder); }

QString QueueStateWriter::infoPath() const { return infoFileOf(m_folder); }

QString QueueStateWriter::recordsPath() const { return recordsFileOf(m_folder); }

void QueueStateWriter::setFileWriter(FileWriter writer) {
    const std::lock_guard lock(m_mutex);
    m_fileWriter = std::move(writer);
}

QueueStateWriter::FileWriter QueueStateWriter::fileWriter() const {
    const std::lock_guard lock(m_mutex);
    return m_fileWriter;
}

// The closure owns its rows because it runs after the caller has returned. It asks for the file
// writer when it runs, not when it is queued, so a replacement set in between still applies.
SerialWriter::Write QueueStateWriter::writeOf(Rows rows, Held held) {
    return [this, rows = std::move(rows), held](QString& failure) {
        return writeFiles(m_folder, rows, fileWriter(), failure, held);
    };
}

void QueueStateWriter::writeLater(Rows rows, Held held) {
    m_serial.writeLater(writeOf(std::move(rows), held));
}

bool QueueStateWriter::writeNow(const Rows& rows, QString& failure, Held held) {
    // The rows can be captured by reference here, since the write runs on this thread and ends
    // before the call returns.
    return m_serial.writeNow(
        [this, &rows, held](QString& reason) {
            return writeFiles(m_folder, rows, fileWriter(), reason, held);
        },
        failure);
}

bool QueueStateWriter::writeFiles(const QString& folder, const Rows& rows, const FileWriter& writer,
                                  QString& failure, Held held) {
    QString reason;
    if (!StateFolder::ensure(folder, &reason)) {
        failure = Strings::szStateFolderFailed.arg(folder, reason);
        return false;
    }
    // Texts and rows are serialised before any file is touched, so a failure up to there leaves
    // the old files as they were.
    QBuffer infoBytes;
    infoBytes.open(QIODevice::WriteOnly);
    QBuffer queueBytes;
    queueBytes.open(QIODevice::WriteOnly);
    const qsizetype count = qsizetype(rows.size());
    const auto entryAt = [&rows](qsizetype i) {
        return QueueInfoFile::Entry{rows[size_t(i)].url, rows[size_t(i)].info};
    };
    const auto recordAt = [&rows](qsizetype i) {
        return QueueFileWriter::recordOf(rows[size_t(i)]);
    };
    if (!QueueInfoFile::write(infoBytes, count, entryAt) ||
        !QueueFileWriter::write(queueBytes, count, recordAt)) {
        failure = Strings::szQueueWriteError.arg(queueFileOf(folder), queueBytes.errorString());
        return false;
    }
    const QString records = recordsFileOf(folder);
    if (DownloadRecordsFile::needed(rows, held.from)) {
        if (!writer(records, DownloadRecordsFile::write(rows, held.from, held.logSize), failure))
            return false;
    } else {
        // Records left from an earlier save would otherwise be matched by address to rows of this
        // one. A file that is already missing does not fail the save.
        QFile::remove(records);
    }
    // The first failure ends the chain: when the texts cannot be put in place, the rows' file
    // keeps the older queue.
    return writer(infoFileOf(folder), infoBytes.data(), failure) &&
           writer(queueFileOf(folder), queueBytes.data(), failure);
}

// The file is made in memory, handed over in one write, flushed and put in place by a rename,
// so the old file stays whole until the new one is.
bool QueueStateWriter::writeAtomically(const QString& path, const QByteArray& bytes,
                                       QString& failure) {
    QString reason;
    if (SerialWriter::putInPlace(path, bytes, reason)) return true;
    failure = Strings::szQueueWriteError.arg(path, reason);
    return false;
}
