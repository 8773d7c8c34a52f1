/*
 * Reads the records strictly in file order, so readCount() has to be called once before the first
 * readRow().
 */
#include "queue/QueueFileReader.h"

#include "app/LeadingNumber.h"

bool QueueFileReader::readCount(int& count) {
    QString text;
    if (!m_archive.readString(text)) return false;
    count = leadingNumber(text);
    return true;
}

bool QueueFileReader::readRow(QueueRecord& row) {
    // Filled aside and moved over only when whole, so a failed read leaves `row` as it was.
    QueueRecord next;
    if (!m_archive.readString(next.url) || !m_archive.readString(next.comment) ||
        !m_archive.readTime(next.scheduleTime))
        return false;
    row = std::move(next);
    return true;
}
