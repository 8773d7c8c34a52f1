#pragma once

#include <QMap>
#include <QString>
#include <optional>

// The user's system proxy settings as two values: an enable number (non-zero when a proxy is
// used) and a server text, either "host:port" for every protocol or per-protocol entries
// "ftp=host:port;http=host:port". A value that is not set is absent.
struct SystemProxySettings {
    std::optional<int> enable;
    std::optional<QString> server;
};

// Presents the proxy environment variables (http_proxy, ftp_proxy, all_proxy; lower case
// before upper case) as system proxy settings. A login before "@" and a path after the port
// are removed, since only host and port are kept; so is the scheme of a plain HTTP proxy,
// while a scheme that names another kind of proxy (socks4://, socks5://, socks5h://,
// https://) stays before the host. An IPv6 host keeps its brackets.
class SystemProxySource {
public:
    using Environment = QMap<QString, QString>;

    // The process's own environment.
    static SystemProxySettings fromProcessEnvironment();
    static SystemProxySettings fromEnvironment(const Environment& environment);

    // "http://user@host:8080/" -> "host:8080", "socks5h://[::1]" -> "socks5h://[::1]:1080";
    // a missing port is the usual 1080.
    static QString hostAndPort(const QString& value);

    // The hosts that go direct, as the environment names them (no_proxy, then NO_PROXY).
    static QString noProxyFromProcessEnvironment();
};
