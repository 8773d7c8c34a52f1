#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "queue/QueueRecord.h"
#include "queue/QueueRow.h"

class CQueueView;
class QIODevice;

// Saving the queue to a file and reading files back into it: the save and open commands with
// their file pickers and messages, and the restore of a file named at start-up.
class QueueFile {
public:
    explicit QueueFile(CQueueView& view) : m_view(view) {}

    // The commands: ask for a path, then save or load it.
    void SaveQueue();
    void LoadQueue();

    // Writes every row to `path`, whole or not at all; tells the user when it fails.
    bool save(const QString& path);
    // Appends the rows of `path` below the rows already there, with their comments and
    // schedule times; tells the user when the file cannot be opened, is damaged or holds rows
    // that the intake check refuses.
    void load(const QString& path);
    // The start-up restore: appends the rows of `path` with their comments and schedule
    // times and selects the rows that are not scheduled; a damaged file stops silently and a
    // refused row is skipped. False, with the reason and nothing shown, when the file cannot
    // be opened. `selected` (when given) receives how many rows were selected.
    bool restore(const QString& path, QString* reason, int* selected = nullptr);

    // The rows as the file keeps them: a schedule time only for rows that count as scheduled.
    QList<QueueRecord> records() const;

    // What reading a file gave.
    struct ReadReport {
        bool damaged = false;
        int refused = 0;          // rows the intake check refused, skipped
        QString firstRefusal;     // the reason of the first of them
        QString message() const;  // the refusal, for the user; empty when none was refused
    };
    // Reads the rows of an opened file one by one; each row the intake check takes (its
    // address trimmed) goes to `add`.
    static ReadReport readRows(QIODevice& device,
                               const std::function<void(const QueueRecord&)>& add);
    // A row as a file keeps it: its schedule shown when it has one, `info` otherwise.
    static QueueRow loadedRow(const QueueRecord& record, const QString& info = QString());

private:
    void showMessage(const QString& text);

    CQueueView& m_view;
};
