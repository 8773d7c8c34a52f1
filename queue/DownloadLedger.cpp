/*
 * Keeps an entry per URL in a map ordered by id, and turns entries back into queue rows. add()
 * assigns the ids that report(), progress(), stopped() and take() later use for lookup; an id no
 * longer present is ignored, so a late call does no harm. take() and takeAll() remove entries
 * through rowOf(), while appendRows() only copies them for a save.
 */
#include "queue/DownloadLedger.h"

void DownloadLedger::add(std::vector<DownloadItem>& items, bool reversed) {
    const Id first = m_next;
    m_next += items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        DownloadItem& item = items[i];
        // With three reversed items and m_next at 5, the items get ids 7, 6 and 5, so walking the
        // map meets the last item first.
        item.id = reversed ? first + (items.size() - 1 - i) : first + i;
        Entry entry{item.url, item.comment, item.record ? *item.record : DownloadRecord{}, {}};
        // A record left from an earlier stop may still carry the mark; cleared here, it is set
        // again only by stopped() or takeAll().
        entry.record.underWay = false;
        m_entries.emplace(item.id, std::move(entry));
    }
    if (!items.empty()) changed();
}

void DownloadLedger::report(Id id, const ItemReport& report) {
    const auto found = m_entries.find(id);
    if (found == m_entries.end()) return;
    DownloadRecord& record = found->second.record;
    const DownloadRecord before = record;
    if (report.holdsFile) {
        record.path = report.path;
        record.etag = report.etag;
        record.lastModified = report.lastModified;
    }
    if (record.hasFile()) record.bytes = report.received;
    // A report in the Downloading state asks for a save only if it altered the record; one in
    // another state does so regardless.
    if (!(record == before) || report.state != ItemReport::State::Downloading) changed();
}

void DownloadLedger::progress(Id id, qint64 received) {
    const auto found = m_entries.find(id);
    if (found != m_entries.end() && found->second.record.hasFile())
        found->second.record.bytes = received;
}

QueueRow DownloadLedger::take(Id id, const QString& info) {
    const auto found = m_entries.find(id);
    if (found == m_entries.end()) return {};
    QueueRow row = rowOf(std::move(found->second), info);
    m_entries.erase(found);
    changed();
    return row;
}

void DownloadLedger::stopped(Id id, const QString& info, qint64 received) {
    const auto found = m_entries.find(id);
    if (found == m_entries.end()) return;
    Entry& entry = found->second;
    entry.stoppedInfo = info;
    entry.record.underWay = true;
    if (entry.record.hasFile() && received > 0) entry.record.bytes = received;
}

std::vector<QueueRow> DownloadLedger::takeAll() {
    std::vector<QueueRow> rows;
    rows.reserve(m_entries.size());
    for (auto& [id, entry] : m_entries) {
        // Copied out first, because the entry is moved from in the call below.
        const QString info = entry.stoppedInfo.value_or(QString());
        entry.record.underWay = true;
        rows.push_back(rowOf(std::move(entry), info));
    }
    m_entries.clear();
    if (!rows.empty()) changed();
    return rows;
}

void DownloadLedger::appendRows(std::vector<QueueRow>& rows,
                                const std::function<QString(qint64 bytes)>& infoOf) const {
    for (const auto& [id, entry] : m_entries) {
        // infoOf runs for stopped entries too, since the argument of value_or is evaluated before
        // the choice.
        QueueRow row{entry.url, entry.stoppedInfo.value_or(infoOf(entry.record.bytes)),
                     entry.comment, 0, 0};
        // The mark goes on a copy, so a save leaves the ledger's own entry as it was.
        auto record = std::make_shared<DownloadRecord>(entry.record);
        record->underWay = true;
        row.record = std::move(record);
        rows.push_back(std::move(row));
    }
}

// A record goes with the row only while its file holds something to continue, or to start
// the row again at the next start.
QueueRow DownloadLedger::rowOf(Entry entry, const QString& info) {
    QueueRow row{std::move(entry.url), info, std::move(entry.comment), 0, 0};
    // Path, byte count and validators are cleared together, so no validator outlives its file. A
    // row under way still gets a record, just without a file.
    if (!entry.record.hasFile() || entry.record.bytes <= 0) {
        entry.record.path.clear();
        entry.record.bytes = 0;
        entry.record.etag.clear();
        entry.record.lastModified.clear();
    }
    if (entry.record.hasFile() || entry.record.underWay)
        row.record = std::make_shared<const DownloadRecord>(std::move(entry.record));
    return row;
}

void DownloadLedger::changed() const {
    if (m_changed) m_changed();
}
