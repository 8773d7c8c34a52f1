#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Runs writes of one file set on a worker thread of its own, so that serialising and writing
// never hold up the thread that asked. One write runs at a time, in the order they were asked
// for; a write asked for while another runs waits, and a newer one takes the place of a waiting
// one, so the files never go back to an older state.
class SerialWriter {
public:
    // Does one write; false with the reason when it failed. It owns what it writes.
    using Write = std::function<bool(QString& failure)>;
    // Told on the worker thread, with the reason, when a write in the background failed.
    using Failed = std::function<void(const QString& failure)>;
    // Puts `bytes` in place as the file `path`, whole or not at all; false with the reason.
    using FileWriter =
        std::function<bool(const QString& path, const QByteArray& bytes, QString& failure)>;

    explicit SerialWriter(Failed failed);
    // Lets the write in progress and the one waiting finish.
    ~SerialWriter();
    SerialWriter(const SerialWriter&) = delete;
    SerialWriter& operator=(const SerialWriter&) = delete;

    // Runs the write on the worker thread, after the write in progress.
    void writeLater(Write write);
    // Runs the write on the calling thread once the write in progress has ended; a waiting
    // write is dropped, this one being newer. False with the reason when it failed.
    bool writeNow(const Write& write, QString& failure);
    // True while a write runs or waits.
    bool busy() const;

    // Writes `bytes` beside `path`, flushes them and renames them into place, so the old file
    // stays whole until the new one is; false with the system's reason.
    static bool putInPlace(const QString& path, const QByteArray& bytes, QString& reason);

private:
    void run();
    // Starts the worker when there is none; false when no thread could be started.
    bool startWorker();

    const Failed m_failed;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Write> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_worker;
};
