#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One message of the browser extension, checked: its type and, for an add, the addresses with
// the comment to give them and whether they start at once.
class HostRequest {
public:
    enum class Type { Ping, Add };

    // False, with the cause in `error`, for text that is not a JSON object, an unknown type,
    // a missing or mistyped field, or an address that is not a URL with a scheme and a host.
    static bool parse(const QByteArray& json, HostRequest& request, QString& error);

    Type type = Type::Ping;
    QStringList urls;
    // The comment for the rows: the one sent, else the referring page.
    QString comment;
    bool start = false;
};
