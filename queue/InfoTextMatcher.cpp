#include "queue/InfoTextMatcher.h"

InfoTextMatcher::InfoTextMatcher(QList<QueueInfoFile::Entry> entries)
    : m_entries(std::move(entries)) {}

QString InfoTextMatcher::take(const QString& url) {
    if (!m_indexed) {
        if (m_next < m_entries.size() && m_entries[m_next].url == url)
            return std::move(m_entries[m_next++].info);
        indexTheRest();
    }
    const auto found = m_rest.find(url);
    if (found == m_rest.end() || found->isEmpty()) return QString();
    return found->takeFirst();
}

// The texts before m_next went to the rows before, each the first of its address then.
void InfoTextMatcher::indexTheRest() {
    m_indexed = true;
    for (qsizetype i = m_next; i < m_entries.size(); ++i)
        m_rest[m_entries[i].url].append(std::move(m_entries[i].info));
    m_entries.clear();
}
