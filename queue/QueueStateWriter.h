#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <mutex>
#include <vector>

#include "queue/QueueRow.h"
#include "queue/SerialWriter.h"

// The rows of a save from `from` on are held by download windows; `logSize` is the download
// log's size when the copy was taken (-1: no log).
struct QueueHeldRows {
    size_t from = SIZE_MAX;
    qint64 logSize = -1;
};

// Writes the saved queue of a state folder (queue.fq with the rows, queue.info with their
// information texts, queue.downloads with the records of their files and which rows windows
// held, when any row has one) from a copy of the rows, on a SerialWriter's thread, so that a big
// queue never holds up the thread that asked and the files never go back to an older queue.
class QueueStateWriter {
public:
    using Rows = std::vector<QueueRow>;
    // Puts `bytes` in place as the file `path`, whole or not at all; false with the reason.
    using FileWriter = SerialWriter::FileWriter;
    // Told on the worker thread, with the reason, when a write in the background failed.
    using Failed = SerialWriter::Failed;

    using Held = QueueHeldRows;

    QueueStateWriter(QString folder, Failed failed);

    // Writes the rows on the worker thread, after the write in progress.
    void writeLater(Rows rows, Held held = {});
    // Writes the rows on the calling thread once the write in progress has ended; a waiting
    // write is dropped, these rows being newer. False with the reason when it failed.
    bool writeNow(const Rows& rows, QString& failure, Held held = {});
    // True while a write runs or waits.
    bool busy() const { return m_serial.busy(); }

    // Replaces how each file is put in place (by default written beside it and renamed).
    void setFileWriter(FileWriter writer);

    QString queuePath() const;
    QString infoPath() const;
    QString recordsPath() const;

    // Writes the files for the rows: the companions first, so that a crash between them leaves
    // new texts and records beside the old rows (both are matched to rows by address). Without
    // a record to keep, the records' file goes.
    static bool writeFiles(const QString& folder, const Rows& rows, const FileWriter& writer,
                           QString& failure, Held held = {});
    // Writes `bytes` beside `path`, flushes them and renames them into place.
    static bool writeAtomically(const QString& path, const QByteArray& bytes, QString& failure);

private:
    // The write of the rows, for the serial writer.
    SerialWriter::Write writeOf(Rows rows, Held held);
    FileWriter fileWriter() const;

    const QString m_folder;
    mutable std::mutex m_mutex;
    FileWriter m_fileWriter = &QueueStateWriter::writeAtomically;
    // Last, so that it is destroyed first: its last write ends before the rest goes.
    SerialWriter m_serial;
};
