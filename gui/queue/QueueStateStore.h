#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "gui/queue/QueueFile.h"
#include "platform/UiHandOff.h"
#include "queue/QueueStateWriter.h"

class CQueueView;
class QFile;

// Keeps the queue across runs: the rows are saved in the state folder as a queue file (the
// format of the save command) with their information texts and the records of their files in
// companion files, each written whole or not at all. The URLs that download windows hold (the
// view's DownloadLedger) are saved after the rows, so a crash gives them back too. After every
// change of either the queue is saved once the change is a second old, so a burst of edits
// costs one write and a crash loses at most the last second; quitting saves at once and waits
// for the write. A URL that was logged as finished after the last save does not come back. A save
// takes a copy of the rows (their texts shared, not copied) and leaves the writing to a worker
// thread, so a big queue never freezes the window. At start-up the saved rows come back below the
// rows there, in order and not started; a saved queue that cannot be read is moved aside under a
// dated name and the user is told once.
class QueueStateStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 1000;

    // `folder` holds queue.fq and queue.info (StateFolder::path() in the program).
    QueueStateStore(CQueueView& view, QString folder, QObject* parent = nullptr);

    // Puts the saved rows back, then saves after every change of the queue. With ResumeAtStart
    // the rows that were under way when Ferry ended start again at once.
    void restore();
    // Writes the queue now, after a save still being written; false when it could not be
    // written (the user has been told).
    bool saveNow();
    // The save at the end of the program: as saveNow, but a failure is said on standard error
    // only, the window being gone.
    bool saveAtEnd();
    // True while a save is being written or waits for one.
    bool saving() const { return m_writer.busy(); }
    // Replaces how each file is put in place (by default written beside it and renamed).
    void setFileWriter(QueueStateWriter::FileWriter writer);

    QString queuePath() const;
    QString infoPath() const;

Q_SIGNALS:
    // A save failed, for the main window's status bar; each failure, on this object's thread.
    void saveFailed(const QString& failure);

private:
    void watchChanges();
    void changed();
    // Hands a copy of the rows to the worker thread.
    void saveInBackground();
    QueueStateWriter::Rows snapshot(QueueStateWriter::Held& held) const;
    qint64 logSize() const;
    // The rows of the saved queue, the held ones that the log shows finished left out.
    std::vector<QueueRow> savedRows(QFile& file, QueueFile::ReadReport& report);
    void resumeUnderWay(int first);
    // Moves an unreadable saved queue aside and tells the user what happened and why.
    void setAside(const QString& why, int rowsBack);
    void reportSaveFailure(const QString& failure);

    CQueueView& m_view;
    QTimer m_timer;
    bool m_watching = false;
    bool m_failureShown = false;
    // Carries the worker's failures to this object's thread; outlives the writer's last write,
    // whose failure is then dropped.
    UiHandOff m_handOff{this};
    // Last, so that it is destroyed first: its worker's last write ends before the rest goes.
    QueueStateWriter m_writer;
};
