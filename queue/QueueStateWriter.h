#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "queue/QueueRow.h"

// Writes the saved queue of a state folder (queue.fq with the rows, queue.info with their
// information texts) from a copy of the rows, on a worker thread of its own, so that a big
// queue never holds up the thread that asked. One write runs at a time, in the order they were
// asked for; a write asked for while another runs waits, and a newer one takes the place of a
// waiting one, so the files never go back to an older queue.
class QueueStateWriter {
public:
    using Rows = std::vector<QueueRow>;
    // Puts `bytes` in place as the file `path`, whole or not at all; false with the reason.
    using FileWriter =
        std::function<bool(const QString& path, const QByteArray& bytes, QString& failure)>;
    // Told on the worker thread, with the reason, when a write in the background failed.
    using Failed = std::function<void(const QString& failure)>;

    QueueStateWriter(QString folder, Failed failed);
    // Lets the write in progress and the one waiting finish.
    ~QueueStateWriter();
    QueueStateWriter(const QueueStateWriter&) = delete;
    QueueStateWriter& operator=(const QueueStateWriter&) = delete;

    // Writes the rows on the worker thread, after the write in progress.
    void writeLater(Rows rows);
    // Writes the rows on the calling thread once the write in progress has ended; a waiting
    // write is dropped, these rows being newer. False with the reason when it failed.
    bool writeNow(const Rows& rows, QString& failure);
    // True while a write runs or waits.
    bool busy() const;

    // Replaces how each file is put in place (by default written beside it and renamed).
    void setFileWriter(FileWriter writer);

    QString queuePath() const;
    QString infoPath() const;

    // Writes both files for the rows: the information texts first, so that a crash between
    // the two leaves new texts beside the old rows (texts are matched to rows by address).
    static bool writeFiles(const QString& folder, const Rows& rows, const FileWriter& writer,
                           QString& failure);
    // Writes `bytes` beside `path`, flushes them and renames them into place.
    static bool writeAtomically(const QString& path, const QByteArray& bytes, QString& failure);

private:
    void run();
    // Starts the worker when there is none; false when no thread could be started.
    bool startWorker();

    const QString m_folder;
    const Failed m_failed;
    FileWriter m_fileWriter = &QueueStateWriter::writeAtomically;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Rows> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_worker;
};
