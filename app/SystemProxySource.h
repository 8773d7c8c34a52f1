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
// before upper case) as system proxy settings. A scheme such as "http://", a login before "@"
// and a path after the port are removed, since only host and port are kept.
class SystemProxySource {
public:
    using Environment = QMap<QString, QString>;

    // The process's own environment.
    static SystemProxySettings fromProcessEnvironment();
    static SystemProxySettings fromEnvironment(const Environment& environment);

    // "http://user@host:8080/" -> "host:8080"; a missing port is the usual 1080.
    static QString hostAndPort(const QString& value);
};
