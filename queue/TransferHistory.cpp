/*
 * Turns finished transfers into a compact JSON array and back. Saving filters and trims the
 * entries, makes the folder and hands the bytes to the writer. Loading refuses an oversized file
 * or one that is no JSON array as a whole, but drops unsound records one by one. Both directions
 * share one table of state names, and both take the newest entries from the end of the list, so
 * the order must stay oldest first.
 */
#include "queue/TransferHistory.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <optional>

#include "app/StateFolder.h"
#include "res/TransferStrings.h"

namespace {

using State = TransferEntry::State;

// These are the states that finished() accepts. The names are part of the file format: after
// renaming one, records saved under the old name would be skipped on load.
const struct {
    State state;
    const char* name;
} kStateNames[] = {
    {State::Done, "done"}, {State::Failed, "failed"}, {State::Cancelled, "cancelled"}};

QString stateName(State state) {
    for (const auto& s : kStateNames)
        if (s.state == state) return QString::fromLatin1(s.name);
    return QString();
}

std::optional<State> stateFromName(const QString& name) {
    for (const auto& s : kStateNames)
        if (name == QLatin1StringView(s.name)) return s.state;
    return std::nullopt;
}

QJsonObject toJson(const TransferEntry& e) {
    return QJsonObject{{QStringLiteral("url"), e.url},
                       {QStringLiteral("name"), e.fileName},
                       {QStringLiteral("path"), e.path},
                       {QStringLiteral("reason"), e.reason},
                       {QStringLiteral("state"), stateName(e.state)},
                       {QStringLiteral("received"), double(e.received)},
                       {QStringLiteral("length"), double(e.contentLength)},
                       {QStringLiteral("finished"), double(e.finishedAt)}};
}

// A sound record has a URL and a finished state; counts outside their range are dropped.
std::optional<TransferEntry> fromJson(const QJsonValue& value) {
    // A value that is no object gives an empty one here, so its state is not found and the record
    // is dropped.
    const QJsonObject o = value.toObject();
    const std::optional<State> state = stateFromName(o.value(QStringLiteral("state")).toString());
    TransferEntry e;
    e.url = o.value(QStringLiteral("url")).toString();
    if (!state || e.url.isEmpty()) return std::nullopt;
    e.state = *state;
    e.fileName = o.value(QStringLiteral("name")).toString();
    e.path = o.value(QStringLiteral("path")).toString();
    e.reason = o.value(QStringLiteral("reason")).toString();
    e.received = std::max<qint64>(0, o.value(QStringLiteral("received")).toInteger());
    // A missing length reads as -1 (unknown), and a stored -7 is lifted to -1 as well; the two
    // other counts fall back to 0.
    e.contentLength = std::max<qint64>(-1, o.value(QStringLiteral("length")).toInteger(-1));
    e.finishedAt = std::max<qint64>(0, o.value(QStringLiteral("finished")).toInteger());
    // The position is not stored but worked out again: 250 of 1000 bytes gives 25, and 1500 of
    // 1000 is capped at 100. A length of 0 is left out, as it would divide by zero, and keeps -1.
    if (e.contentLength > 0)
        e.position = int(std::min<qint64>(100, e.received * 100 / e.contentLength));
    return e;
}

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

}  // namespace

QString TransferHistory::defaultPath() {
    return StateFolder::filePath(QStringLiteral("transfers.json"));
}

QList<TransferEntry> TransferHistory::kept(const QList<TransferEntry>& entries) {
    QList<TransferEntry> finished;
    // Walks back from the end so that the limit cuts off the oldest: of 1200 finished entries it
    // takes 1199 down to 200, and the reversal below puts 200 first again.
    for (qsizetype i = entries.size() - 1; i >= 0 && finished.size() < kMaxEntries; --i)
        if (entries[i].finished()) finished.append(entries[i]);
    std::reverse(finished.begin(), finished.end());
    return finished;
}

bool TransferHistory::save(const QString& path, const QList<TransferEntry>& entries, QString* error,
                           const SerialWriter::FileWriter& writer) {
    QJsonArray array;
    for (const TransferEntry& e : kept(entries)) array.append(toJson(e));
    QString reason;
    // The folder comes first because the writer needs it to exist. If it cannot be made the writer
    // is not called, and `reason` comes from the step that failed.
    if (!StateFolder::ensure(QFileInfo(path).absolutePath(), &reason) ||
        !writer(path, QJsonDocument(array).toJson(QJsonDocument::Compact), reason)) {
        setError(error, Strings::szCannotWriteHistory.arg(path) + QStringLiteral(": ") + reason);
        return false;
    }
    return true;
}

QList<TransferEntry> TransferHistory::load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists()) return {};
    if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
        setError(error, Strings::szCannotReadHistory.arg(path));
        return {};
    }
    QJsonParseError parse;
    // The limit holds for the read too, should the file have grown since its size was checked.
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxFileBytes), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isArray()) {
        setError(error, Strings::szCannotReadHistory.arg(path));
        return {};
    }
    const QJsonArray array = doc.array();
    QList<TransferEntry> entries;
    // Of 1500 records only 500 to 1499 are looked at. An unsound one among them is not made up for
    // by an older one.
    for (qsizetype i = std::max<qsizetype>(0, array.size() - kMaxEntries); i < array.size(); ++i)
        if (std::optional<TransferEntry> e = fromJson(array.at(i))) entries.append(*e);
    return entries;
}
