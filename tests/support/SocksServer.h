#pragma once

#include <QString>
#include <QTemporaryDir>

#include "tests/support/ServerProcess.h"

// Our small SOCKS5 proxy (socks5_server.py) on a free port of 127.0.0.1: no login, CONNECT to
// loopback only, each connection it makes written to its log.
class SocksServer {
public:
    SocksServer();

    quint16 port() const { return m_port; }
    QString log() const;  // "CONNECT host port" lines

private:
    QTemporaryDir m_dir;
    ServerProcess m_server;
    quint16 m_port = 0;
};
