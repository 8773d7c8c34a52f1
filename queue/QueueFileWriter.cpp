#include "queue/QueueFileWriter.h"

#include "platform/ArchiveWriter.h"

bool QueueFileWriter::write(QIODevice& device, const QList<QueueRecord>& rows) {
    ArchiveWriter archive(device);
    archive.writeString(QString::number(rows.size()));
    for (const QueueRecord& row : rows) {
        archive.writeString(row.url);
        archive.writeString(row.comment);
        archive.writeTime(row.scheduleTime);
        if (!archive.ok()) return false;
    }
    return archive.ok();
}
