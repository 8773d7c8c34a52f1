#pragma once

#include <QString>
#include <QTemporaryDir>

#include "tests/support/ServerProcess.h"

// tinyproxy on a free port of 127.0.0.1 (or of ::1), serving only that address, with its log
// readable.
class ProxyServer {
public:
    enum class Listen { Ipv4Loopback, Ipv6Loopback };
    explicit ProxyServer(Listen listen = Listen::Ipv4Loopback);

    quint16 port() const { return m_port; }
    // "host:port", "[::1]:port" for IPv6
    QString address() const { return m_host + QStringLiteral(":%1").arg(m_port); }
    QString host() const { return m_host; }  // "127.0.0.1" or "[::1]"
    QString log() const;

private:
    QTemporaryDir m_dir;
    ServerProcess m_server;
    quint16 m_port = 0;
    QString m_host;
};
