/*
 * Turns a download record into JSON and back. Empty fields are left out on writing and come back
 * as defaults on reading, while one unacceptable field rejects the whole record.
 */
#include "engine/DownloadRecord.h"

#include <QDir>

namespace {

const QString kPath = QStringLiteral("path");
const QString kBytes = QStringLiteral("bytes");
const QString kEtag = QStringLiteral("etag");
const QString kLastModified = QStringLiteral("lastModified");
const QString kUnderWay = QStringLiteral("underWay");

// Header values go back into request lines: no control character may come with them.
bool sendable(const QByteArray& value) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be refused
    // as control characters.
    for (const char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool soundPath(const QString& path) {
    if (path.isEmpty()) return true;
    if (!QDir::isAbsolutePath(path) || path.endsWith(u'/') || path.contains(QChar(0))) return false;
    // Only an already normalised path passes: "/a/../b" cleans to "/b", differs and is refused.
    return QDir::cleanPath(path) == path;
}

}  // namespace

QJsonObject DownloadRecord::toJson() const {
    QJsonObject o;
    if (hasFile()) {
        o.insert(kPath, path);
        o.insert(kBytes, double(bytes));
    }
    // Latin-1 maps each byte to one character and back, so validators survive the round trip byte
    // for byte.
    if (!etag.isEmpty()) o.insert(kEtag, QString::fromLatin1(etag));
    if (!lastModified.isEmpty()) o.insert(kLastModified, QString::fromLatin1(lastModified));
    if (underWay) o.insert(kUnderWay, true);
    return o;
}

std::optional<DownloadRecord> DownloadRecord::fromJson(const QJsonObject& o) {
    DownloadRecord r;
    r.path = o.value(kPath).toString();
    r.bytes = o.value(kBytes).toInteger(0);
    r.etag = o.value(kEtag).toString().toLatin1();
    r.lastModified = o.value(kLastModified).toString().toLatin1();
    r.underWay = o.value(kUnderWay).toBool(false);
    if (!soundPath(r.path) || r.bytes < 0 || !sendable(r.etag) || !sendable(r.lastModified))
        return std::nullopt;
    return r;
}
