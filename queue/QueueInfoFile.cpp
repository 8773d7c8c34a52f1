/*
 * Writes and reads a count record followed by pairs of address and information text. Both
 * directions must keep the same order of strings, since the address is what later ties a text to
 * its row.
 */
#include "queue/QueueInfoFile.h"

#include "app/LeadingNumber.h"
#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

bool QueueInfoFile::write(QIODevice& device, const QList<Entry>& entries) {
    return write(device, entries.size(), [&entries](qsizetype i) { return entries[i]; });
}

bool QueueInfoFile::write(QIODevice& device, qsizetype count,
                          const std::function<Entry(qsizetype)>& entryAt) {
    ArchiveWriter archive(device);
    archive.writeString(QString::number(count));
    for (qsizetype i = 0; i < count; ++i) {
        const Entry entry = entryAt(i);
        archive.writeString(entry.url);
        archive.writeString(entry.info);
        // Checked after each entry, so a failed device ends the loop instead of having the
        // remaining entries made for nothing.
        if (!archive.ok()) return false;
    }
    return archive.ok();
}

QList<QueueInfoFile::Entry> QueueInfoFile::read(QIODevice& device) {
    ArchiveReader archive(device);
    QList<Entry> entries;
    QString countText;
    // An unreadable count gives an empty list, the same result as a file without entries.
    if (!archive.readString(countText)) return entries;
    const int count = leadingNumber(countText);
    // The count is only an upper limit: a file that claims 5 entries but breaks off in the fourth
    // returns 3, and a count of 0 or less reads none.
    for (int i = 0; i < count; ++i) {
        Entry entry;
        if (!archive.readString(entry.url) || !archive.readString(entry.info)) break;
        entries.append(std::move(entry));
    }
    return entries;
}
