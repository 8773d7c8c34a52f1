#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>

#include "tests/support/ServerProcess.h"

// What the scriptable server does for one path.
struct HttpBehaviour {
    enum class Length { Auto, None, Literal };
    // Overrun: a right Content-Range, then more bytes than it announces, up to the close.
    // ShortEnd: a right start but only 100 bytes, not the rest. OtherTotal: the rest of a file
    // 1000 bytes longer than the one first announced. Short: a right Content-Range, then half
    // the part, up to the close.
    enum class Ranges {
        Honour,
        Ignore,
        WrongStart,
        Unsatisfiable,
        Overrun,
        ShortEnd,
        OtherTotal,
        Short
    };

    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    Length length = Length::Auto;  // Auto: the body's size; None: no Content-Length, close at end
    QByteArray literalLength;      // the Content-Length text sent with Length::Literal
    Ranges ranges = Ranges::Honour;
    qint64 cutAt = -1;                // sends this many body bytes, then closes normally
    qint64 resetAt = -1;              // sends this many body bytes, then resets the connection
    qint64 stallAt = -1;              // sends this many body bytes, then sends nothing more
    bool stallBeforeHeaders = false;  // accepts the request and never answers
    int trickleBytes = 0;             // sends the body in pieces of this size...
    int trickleMs = 10;               // ...with this pause after each
    int hugeHeaderBytes = 0;          // adds one header line of this many bytes
    // Faults for transfers in parts (see scripted_http_server.py): "whole_once", "wrong_once",
    // "changes" or "stop", the last two after `faultAfter` requests.
    QString partFault;
    int faultAfter = 0;
    // Asks for this login with a Basic challenge (401) until a request carries it.
    std::optional<std::pair<QString, QString>> login;
    // When set, the whole reply as sent (status line, headers, body), then a close.
    QByteArray raw;

    static HttpBehaviour redirect(const QString& location, int status = 302);
};

// One request the server received.
struct HttpRequestRecord {
    QString method;
    QString path;
    QMap<QString, QString> headers;  // names in lower case
    double time = 0;                 // when it arrived, in seconds since 1970
};

// Our own HTTP server on a free port of 127.0.0.1, scripted per path by the test; paths without
// a behaviour answer 404.
class TestHttpServer {
public:
    TestHttpServer();

    void set(const QString& path, const HttpBehaviour& behaviour);
    quint16 port() const { return m_port; }
    // The address of `path` on this server, under `host` (127.0.0.1 or localhost).
    QString url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const;
    QList<HttpRequestRecord> requests() const;
    // The most requests it was serving at once so far (from the arrival to the reply's end).
    int mostAtOnce() const;

private:
    void writeRules();

    QTemporaryDir m_dir;
    ServerProcess m_server;
    quint16 m_port = 0;
    QMap<QString, HttpBehaviour> m_behaviours;
};
