#pragma once

#include <QString>
#include <QTemporaryDir>

#include "tests/support/ServerProcess.h"

// tinyproxy on a free port of 127.0.0.1, serving only 127.0.0.1, with its log readable.
class ProxyServer {
public:
    ProxyServer();

    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }  // "host:port"
    QString log() const;

private:
    QTemporaryDir m_dir;
    ServerProcess m_server;
    quint16 m_port = 0;
};
