#include "queue/QueueFileReader.h"

#include <algorithm>
#include <limits>

namespace {

bool isCSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

int QueueFileReader::leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    constexpr qint64 kLimit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(kLimit, value * 10 + (text[i].unicode() - u'0'));
    if (negative) return int(-value);
    return int(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

bool QueueFileReader::readCount(int& count) {
    QString text;
    if (!m_archive.readString(text)) return false;
    count = leadingNumber(text);
    return true;
}

bool QueueFileReader::readRow(QueueRecord& row) {
    QueueRecord next;
    if (!m_archive.readString(next.url) || !m_archive.readString(next.comment) ||
        !m_archive.readTime(next.scheduleTime))
        return false;
    row = std::move(next);
    return true;
}
