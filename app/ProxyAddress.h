#pragma once

#include <QString>
#include <QStringView>

// The text forms of a proxy's address: a host that may carry a scheme telling how to speak to
// the proxy ("socks5h://host"), an IPv6 address with or without its brackets, and a port.
class ProxyAddress {
public:
    // Schemes kept in a proxy's host: those that name a kind of proxy other than plain HTTP.
    static bool keepsScheme(QStringView scheme);

    // Splits "host:port", "[v6]:port" or "scheme://host:port" (more text may follow the port)
    // at the separator before the port: the host keeps its scheme and brackets, the port is the
    // number after the separator (as atoi reads it). No separator: the whole text and port 0.
    static void split(QStringView text, QString& host, int& port);

    // The proxy name libcurl takes: the host with an IPv6 address put in brackets, then
    // ":port" when the port is above 0 and the host names none of its own (else libcurl's
    // usual port for the scheme).
    static QString compose(const QString& host, int port);
};
