/*
 * Converts between queue rows and a compact JSON object. write() stores the row count and a list
 * of records, each tagged with its row's index and address; read() rebuilds them, dropping entries
 * that do not fit, and recordOf() then looks one up by both tags.
 */
#include "queue/DownloadRecordsFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <climits>

namespace {

const QString kRows = QStringLiteral("rows");
const QString kHeldFrom = QStringLiteral("heldFrom");
const QString kLogSize = QStringLiteral("logSize");
const QString kRecords = QStringLiteral("records");
const QString kRow = QStringLiteral("row");
const QString kUrl = QStringLiteral("url");

}  // namespace

bool DownloadRecordsFile::needed(const std::vector<QueueRow>& rows, size_t heldFrom) {
    // heldFrom equal to the row count means that no row is held.
    if (heldFrom < rows.size()) return true;
    for (const QueueRow& row : rows)
        if (row.record) return true;
    return false;
}

QByteArray DownloadRecordsFile::write(const std::vector<QueueRow>& rows, size_t heldFrom,
                                      qint64 logSize) {
    QJsonArray records;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows without a record are skipped but the index still counts them: records on rows 0 and
        // 2 are written as 0 and 2.
        if (!rows[i].record) continue;
        QJsonObject o = rows[i].record->toJson();
        o.insert(kRow, double(i));
        o.insert(kUrl, rows[i].url);
        records.append(o);
    }
    QJsonObject top{{kRows, double(rows.size())}, {kRecords, records}};
    // Left out when no row is held; read() then falls back to -1.
    if (heldFrom < rows.size()) top.insert(kHeldFrom, double(heldFrom));
    if (logSize >= 0) top.insert(kLogSize, double(logSize));
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

DownloadRecordsFile::Saved DownloadRecordsFile::read(const QByteArray& bytes) {
    Saved saved;
    // Bytes that do not parse give an empty object, so the values below take their defaults.
    const QJsonObject top = QJsonDocument::fromJson(bytes).object();
    // Clamped as 64 bits before narrowing: a claimed 3000000000 becomes INT_MAX instead of a
    // negative count.
    saved.rowCount = int(std::clamp<qint64>(top.value(kRows).toInteger(0), 0, INT_MAX));
    saved.heldFrom = int(std::clamp<qint64>(top.value(kHeldFrom).toInteger(-1), -1, INT_MAX));
    saved.logSize = std::max<qint64>(-1, top.value(kLogSize).toInteger(-1));
    for (const QJsonValue value : top.value(kRecords).toArray()) {
        const QJsonObject o = value.toObject();
        const qint64 row = o.value(kRow).toInteger(-1);
        const QString url = o.value(kUrl).toString();
        // The bound on rowCount also keeps the cast to int below in range. If two entries name the
        // same row, the later one replaces the earlier.
        if (row < 0 || row >= saved.rowCount || url.isEmpty()) continue;
        if (std::optional<DownloadRecord> record = DownloadRecord::fromJson(o))
            saved.records.insert(int(row), {url, *record});
    }
    return saved;
}

std::shared_ptr<const DownloadRecord> DownloadRecordsFile::recordOf(const Saved& saved, int row,
                                                                    const QString& url) {
    const auto found = saved.records.constFind(row);
    if (found == saved.records.cend() || found->url != url) return nullptr;
    return std::make_shared<const DownloadRecord>(found->record);
}
