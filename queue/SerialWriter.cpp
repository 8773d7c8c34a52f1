/*
 * Runs writes one at a time, on a worker thread or on the caller's. The mutex guards a slot for
 * one waiting write and the flag of the running one. Whoever writes raises the flag first,
 * releases the lock for the write itself, then clears the flag and wakes the others.
 */
#include "queue/SerialWriter.h"

#include <QSaveFile>
#include <system_error>

SerialWriter::SerialWriter(Failed failed) : m_failed(std::move(failed)) {}

SerialWriter::~SerialWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The worker leaves its loop only with the slot empty, so a waiting write is still done before
    // the join returns.
    if (m_worker.joinable()) m_worker.join();
}

bool SerialWriter::busy() const {
    const std::lock_guard lock(m_mutex);
    return m_writing || m_waiting.has_value();
}

void SerialWriter::writeLater(Write write) {
    {
        const std::lock_guard lock(m_mutex);
        if (startWorker()) {
            // Overwriting a filled slot drops the older write: with A running and B waiting,
            // asking for C gives A, then C.
            m_waiting = std::move(write);
            m_wake.notify_all();
            return;
        }
    }
    // Without a worker the write runs here, as it would without a thread of its own.
    QString failure;
    if (!writeNow(write, failure) && m_failed) m_failed(failure);
}

bool SerialWriter::startWorker() {
    if (m_worker.joinable()) return true;
    try {
        m_worker = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool SerialWriter::writeNow(const Write& write, QString& failure) {
    {
        std::unique_lock lock(m_mutex);
        // Emptied before the wait, which releases the lock; otherwise the worker could start the
        // older write as soon as the running one ends.
        m_waiting.reset();
        m_wake.wait(lock, [this] { return !m_writing; });
        m_writing = true;
    }
    const bool written = write(failure);
    {
        const std::lock_guard lock(m_mutex);
        m_writing = false;
    }
    m_wake.notify_all();
    return written;
}

void SerialWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] {
            return (m_waiting && !m_writing) || (m_stopping && !m_waiting && !m_writing);
        });
        if (!m_waiting) return;
        Write write = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        lock.unlock();
        QString failure;
        const bool written = write(failure);
        // What the write held goes here, outside the lock.
        write = nullptr;
        // Called without the lock but with m_writing still true, so writeNow on another thread
        // waits until the callback has returned.
        if (!written && m_failed) m_failed(failure);
        lock.lock();
        m_writing = false;
        m_wake.notify_all();
    }
}

bool SerialWriter::putInPlace(const QString& path, const QByteArray& bytes, QString& reason) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit())
        return true;
    reason = file.errorString();
    file.cancelWriting();
    return false;
}
