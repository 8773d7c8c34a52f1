#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// What the saved state keeps of one download beside its address: the local file it fills (the
// exact path, numbered names included), the bytes that file holds, the validators of the reply
// that filled it, and whether the download was under way when Ferry ended. Starting the URL
// again with its record continues that file. Kept as a JSON object, so a later field (written
// ranges, say) is one more key that older records simply lack.
struct DownloadRecord {
    QString path;             // the local file; empty while none holds data of the URL
    qint64 bytes = 0;         // bytes the file held when the record was made
    QByteArray etag;          // the ETag as the server sent it, quotes included
    QByteArray lastModified;  // the Last-Modified date as sent
    bool underWay = false;    // running (or waiting in a window) when Ferry ended

    bool hasFile() const { return !path.isEmpty(); }
    bool operator==(const DownloadRecord&) const = default;

    QJsonObject toJson() const;
    // The record of a saved object; nullopt when it is not one (a path that is not absolute or
    // names a folder, a negative count, a validator that could not be sent in a header line).
    static std::optional<DownloadRecord> fromJson(const QJsonObject& object);
};
