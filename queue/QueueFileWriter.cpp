/*
 * Writes the count record and then the rows one by one through an archive; the overload for a list
 * only wraps it in a callback for the other one.
 */
#include "queue/QueueFileWriter.h"

#include "platform/ArchiveWriter.h"
#include "queue/ScheduleText.h"

bool QueueFileWriter::write(QIODevice& device, const QList<QueueRecord>& rows) {
    return write(device, rows.size(), [&rows](qsizetype i) { return rows[i]; });
}

bool QueueFileWriter::write(QIODevice& device, qsizetype count,
                            const std::function<QueueRecord(qsizetype)>& recordAt) {
    ArchiveWriter archive(device);
    archive.writeString(QString::number(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QueueRecord row = recordAt(i);
        archive.writeString(row.url);
        archive.writeString(row.comment);
        archive.writeTime(row.scheduleTime);
        // Stops at the first failure, so no further records are made for a device that no longer
        // takes them.
        if (!archive.ok()) return false;
    }
    // With no rows this is the only check that the count record was written.
    return archive.ok();
}

QueueRecord QueueFileWriter::recordOf(const QueueRow& row) {
    QueueRecord record{row.url, row.comment, 0};
    // The information text decides, not the stored time: a row whose text does not count as
    // scheduled is saved with 0 even if it still carries a time.
    if (ScheduleText::isScheduled(row.info)) record.scheduleTime = row.scheduleTime;
    return record;
}
