#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <mutex>

#include "platform/UiHandOff.h"
#include "queue/SerialWriter.h"

class TransferModel;

// Keeps the finished entries of the transfers list in their history file: a second after the
// last change of the list's history the entries are saved, and at the end anything not yet
// saved is written at once. A save copies the entries (their texts shared) and leaves the
// serialising and writing to a SerialWriter's thread, so the window never waits for the disk.
// A failure is reported once per run, on this object's thread.
class TransferHistoryStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 1000;
    // Told the reason of the first failed save, on this object's thread.
    using Report = std::function<void(const QString& failure)>;

    TransferHistoryStore(TransferModel& model, QString path, Report report,
                         QObject* parent = nullptr);
    // Writes what a change left unsaved, after the write in progress.
    ~TransferHistoryStore() override;

    // Writes the entries now, after a save still being written; false when that failed.
    bool saveNow();
    // True while a save is being written or waits for one.
    bool saving() const { return m_writer.busy(); }
    // Replaces how the file is put in place (by default written beside it and renamed).
    void setFileWriter(SerialWriter::FileWriter writer);

private:
    void saveInBackground();
    SerialWriter::Write writeOfEntries();
    SerialWriter::FileWriter fileWriter() const;
    void reportFailure(const QString& failure);

    TransferModel& m_model;
    const QString m_path;
    const Report m_report;
    QTimer m_timer;
    bool m_unsaved = false;
    bool m_failureReported = false;
    // Carries the worker's failures to this object's thread; outlives the writer's last write,
    // whose failure is then dropped.
    UiHandOff m_handOff{this};
    mutable std::mutex m_mutex;
    SerialWriter::FileWriter m_fileWriter = &SerialWriter::putInPlace;
    // Last, so that it is destroyed first: its last write ends before the rest goes.
    SerialWriter m_writer;
};
