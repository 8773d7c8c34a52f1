/*
 * Scripts a separate Python server process through files in a temporary folder. Each change of a
 * behaviour writes the body files and the rules for all paths again, and the request log and the
 * concurrency count are read back from the same folder on demand. Apart from the port that the
 * process reports at its start, the folder is the only channel between the two sides shown here.
 */
#include "tests/support/TestHttpServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <stdexcept>

HttpBehaviour HttpBehaviour::redirect(const QString& location, int status) {
    HttpBehaviour behaviour;
    behaviour.status = status;
    behaviour.headers.append({"Location", location.toUtf8()});
    return behaviour;
}

TestHttpServer::TestHttpServer() {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for the HTTP server");
    // Written before the start, so the folder already holds a rules file, an empty object, when
    // the script gets it.
    writeRules();
    m_port = m_server.startPythonServer(
        QStringLiteral(FERRY_TEST_SUPPORT_DIR "/scripted_http_server.py"), m_dir.path());
}

void TestHttpServer::set(const QString& path, const HttpBehaviour& behaviour) {
    m_behaviours.insert(path, behaviour);
    writeRules();
}

QString TestHttpServer::url(const QString& path, const QString& host) const {
    // The path goes in last: put in earlier, a "%1" inside it would be taken as a place marker by
    // the next arg(). It must bring its own leading slash.
    return QStringLiteral("http://%1:%2%3").arg(host).arg(m_port).arg(path);
}

void TestHttpServer::writeRules() {
    // Indexed by the value of HttpBehaviour::Ranges, so both lists must keep the same order:
    // ShortEnd is 5 and picks "short_end".
    static const char* const ranges[] = {"honour",  "ignore",    "wrong_start", "unsatisfiable",
                                         "overrun", "short_end", "other_total", "short"};
    QJsonObject rules;
    int index = 0;
    for (auto it = m_behaviours.cbegin(); it != m_behaviours.cend(); ++it, ++index) {
        const HttpBehaviour& b = it.value();
        const QString bodyFile = m_dir.filePath(QStringLiteral("body-%1").arg(index));
        QFile file(bodyFile);
        // The file closes at the end of this loop pass, so its bytes are flushed before the rules
        // that name it are committed.
        if (!file.open(QIODevice::WriteOnly) || file.write(b.body) != b.body.size())
            throw std::runtime_error("cannot write a body of the HTTP test server");
        QJsonObject rule{
            {"status", b.status}, {"body_file", bodyFile}, {"ranges", ranges[int(b.ranges)]}};
        // An array of pairs, not an object, keeps the order of the headers and lets a name occur
        // twice.
        QJsonArray headers;
        for (const auto& [name, value] : b.headers)
            headers.append(QJsonArray{QString::fromUtf8(name), QString::fromUtf8(value)});
        rule["headers"] = headers;
        rule["content_length"] = b.length == HttpBehaviour::Length::Auto ? QStringLiteral("auto")
                                 : b.length == HttpBehaviour::Length::None
                                     ? QStringLiteral("none")
                                     : QString::fromUtf8(b.literalLength);
        // Zero is a real position, before the first body byte, so only a negative value leaves the
        // key out.
        if (b.cutAt >= 0) rule["cut_at"] = b.cutAt;
        if (b.resetAt >= 0) rule["reset_at"] = b.resetAt;
        if (b.stallAt >= 0) rule["stall_at"] = b.stallAt;
        if (b.stallBeforeHeaders) rule["stall_headers"] = true;
        if (b.trickleBytes > 0) rule["trickle_bytes"] = b.trickleBytes;
        rule["trickle_ms"] = b.trickleMs;
        if (b.hugeHeaderBytes > 0) rule["huge_header"] = b.hugeHeaderBytes;
        if (!b.partFault.isEmpty()) {
            rule["part_fault"] = b.partFault;
            rule["fault_after"] = b.faultAfter;
        }
        if (b.login)
            rule["login"] = QJsonObject{{"user", b.login->first}, {"password", b.login->second}};
        if (!b.raw.isEmpty()) {
            const QString rawFile = bodyFile + QStringLiteral(".raw");
            QFile out(rawFile);
            if (!out.open(QIODevice::WriteOnly) || out.write(b.raw) != b.raw.size())
                throw std::runtime_error("cannot write a raw reply of the HTTP test server");
            rule["raw_file"] = rawFile;
        }
        rules[it.key()] = rule;
    }
    // QSaveFile replaces the old rules in one step at commit(), so the running server never finds
    // a half-written file.
    QSaveFile out(m_dir.filePath(QStringLiteral("rules.json")));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(rules).toJson()) < 0 ||
        !out.commit())
        throw std::runtime_error("cannot write the rules of the HTTP test server");
}

int TestHttpServer::mostAtOnce() const {
    // A missing or empty file gives 0.
    return readTextFile(m_dir.filePath(QStringLiteral("most_at_once"))).toInt();
}

QList<HttpRequestRecord> TestHttpServer::requests() const {
    QList<HttpRequestRecord> records;
    const QStringList lines =
        readTextFile(m_dir.filePath(QStringLiteral("requests.jsonl"))).split('\n');
    for (const QString& line : lines) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        // Skips the empty piece after the last newline, and a line that does not parse.
        if (entry.isEmpty()) continue;
        HttpRequestRecord record{
            entry["method"].toString(), entry["path"].toString(), {}, entry["time"].toDouble()};
        const QJsonObject headers = entry["headers"].toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            record.headers.insert(it.key(), it.value().toString());
        records.append(record);
    }
    return records;
}
