#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "queue/SerialWriter.h"

// Stands in for putting files in place: records each file as its write starts (as `describe`
// names it) and, while shut, holds every write until it is opened; then `write` puts it in
// place.
class GatedFiles {
public:
    using Describe = std::function<QString(const QString& path, const QByteArray& bytes)>;

    GatedFiles(Describe describe, SerialWriter::FileWriter write)
        : m_describe(std::move(describe)), m_write(std::move(write)) {}

    SerialWriter::FileWriter writer() {
        return [this](const QString& path, const QByteArray& bytes, QString& failure) {
            std::unique_lock lock(m_mutex);
            ++m_entered;
            m_started.push_back(m_describe(path, bytes));
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open; });
            return m_write(path, bytes, failure);
        };
    }
    void shut() { set(false); }
    void open() { set(true); }
    // Waits until `count` writes have begun.
    bool waitForEntered(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20),
                                  [&] { return m_entered >= count; });
    }
    // The files started, in order, as one line.
    std::string started() {
        const std::lock_guard lock(m_mutex);
        return m_started.join(QStringLiteral(", ")).toStdString();
    }

private:
    void set(bool open) {
        const std::lock_guard lock(m_mutex);
        m_open = open;
        m_changed.notify_all();
    }

    const Describe m_describe;
    const SerialWriter::FileWriter m_write;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = true;
    int m_entered = 0;
    QStringList m_started;
};
