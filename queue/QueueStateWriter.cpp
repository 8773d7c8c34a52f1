#include "queue/QueueStateWriter.h"

#include <QBuffer>
#include <QSaveFile>
#include <system_error>

#include "app/StateFolder.h"
#include "queue/QueueFileWriter.h"
#include "queue/QueueInfoFile.h"
#include "res/QueueStrings.h"

namespace {

QString queueFileOf(const QString& folder) { return folder + QStringLiteral("/queue.fq"); }

QString infoFileOf(const QString& folder) { return folder + QStringLiteral("/queue.info"); }

}  // namespace

QueueStateWriter::QueueStateWriter(QString folder, Failed failed)
    : m_folder(std::move(folder)), m_failed(std::move(failed)) {}

QueueStateWriter::~QueueStateWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

QString QueueStateWriter::queuePath() const { return queueFileOf(m_folder); }

QString QueueStateWriter::infoPath() const { return infoFileOf(m_folder); }

void QueueStateWriter::setFileWriter(FileWriter writer) {
    const std::lock_guard lock(m_mutex);
    m_fileWriter = std::move(writer);
}

bool QueueStateWriter::busy() const {
    const std::lock_guard lock(m_mutex);
    return m_writing || m_waiting.has_value();
}

void QueueStateWriter::writeLater(Rows rows) {
    {
        const std::lock_guard lock(m_mutex);
        if (startWorker()) {
            m_waiting = std::move(rows);
            m_wake.notify_all();
            return;
        }
    }
    // Without a worker the rows are written here, as before there was one.
    QString failure;
    if (!writeNow(rows, failure) && m_failed) m_failed(failure);
}

bool QueueStateWriter::startWorker() {
    if (m_worker.joinable()) return true;
    try {
        m_worker = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool QueueStateWriter::writeNow(const Rows& rows, QString& failure) {
    FileWriter writer;
    {
        std::unique_lock lock(m_mutex);
        m_waiting.reset();
        m_wake.wait(lock, [this] { return !m_writing; });
        m_writing = true;
        writer = m_fileWriter;
    }
    const bool written = writeFiles(m_folder, rows, writer, failure);
    {
        const std::lock_guard lock(m_mutex);
        m_writing = false;
    }
    m_wake.notify_all();
    return written;
}

void QueueStateWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] {
            return (m_waiting && !m_writing) || (m_stopping && !m_waiting && !m_writing);
        });
        if (!m_waiting) return;
        Rows rows = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        const FileWriter writer = m_fileWriter;
        lock.unlock();
        QString failure;
        const bool written = writeFiles(m_folder, rows, writer, failure);
        rows = Rows();
        if (!written && m_failed) m_failed(failure);
        lock.lock();
        m_writing = false;
        m_wake.notify_all();
    }
}

bool QueueStateWriter::writeFiles(const QString& folder, const Rows& rows, const FileWriter& writer,
                                  QString& failure) {
    QString reason;
    if (!StateFolder::ensure(folder, &reason)) {
        failure = Strings::szStateFolderFailed.arg(folder, reason);
        return false;
    }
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
    return writer(infoFileOf(folder), infoBytes.data(), failure) &&
           writer(queueFileOf(folder), queueBytes.data(), failure);
}

// The file is made in memory, handed over in one write, flushed and put in place by a rename,
// so the old file stays whole until the new one is.
bool QueueStateWriter::writeAtomically(const QString& path, const QByteArray& bytes,
                                       QString& failure) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit())
        return true;
    failure = Strings::szQueueWriteError.arg(path, file.errorString());
    file.cancelWriting();
    return false;
}
