#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class CQueueView;

// Keeps the queue across runs: the rows are saved in the state folder as a queue file (the
// format of the save command) with their information texts in a companion file, each written
// whole or not at all. After every change the queue is saved once the change is a second old,
// so a burst of edits costs one write and a crash loses at most the last second; quitting
// saves at once. At start-up the saved rows come back below the rows there, in order and not
// started; a saved queue that cannot be read is moved aside under a dated name and the user
// is told once.
class QueueStateStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kSaveDelayMs = 1000;

    // `folder` holds queue.fq and queue.info (StateFolder::path() in the program).
    QueueStateStore(CQueueView& view, QString folder, QObject* parent = nullptr);

    // Puts the saved rows back, then saves after every change of the queue.
    void restore();
    // Writes the queue now; false when it could not be written (the user has been told).
    bool saveNow();

    QString queuePath() const;
    QString infoPath() const;

private:
    void watchChanges();
    void changed();
    // Moves an unreadable saved queue aside and tells the user what happened and why.
    void setAside(const QString& why, int rowsBack);
    bool writeFiles(QString& failure);
    void reportSaveFailure(const QString& failure);

    CQueueView& m_view;
    QString m_folder;
    QTimer m_timer;
    bool m_watching = false;
    bool m_failureShown = false;
};
