#pragma once

#include <QList>
#include <QString>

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
    // schedule times; tells the user when the file cannot be opened or is damaged.
    void load(const QString& path);
    // Appends the rows of `path` selected, without comments or schedule times; a damaged
    // file stops silently. False, with nothing shown, when the file cannot be opened.
    bool restore(const QString& path);

    // The rows as the file keeps them: a schedule time only for rows that count as scheduled.
    QList<QueueRecord> records() const;

private:
    enum class ReadEnd { Complete, Damaged };
    // Reads rows one by one, handing each to `add`.
    template <typename Add>
    static ReadEnd readRows(QIODevice& device, Add add);
    static QueueRow loadedRow(const QueueRecord& record);
    void showMessage(const QString& text);

    CQueueView& m_view;
};
