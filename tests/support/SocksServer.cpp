#include "tests/support/SocksServer.h"

#include <stdexcept>

SocksServer::SocksServer() {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for the SOCKS server");
    m_server.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(FERRY_TEST_SUPPORT_DIR "/socks5_server.py"), m_dir.path()},
                   m_dir.path());
    m_server.process().setReadChannel(QProcess::StandardOutput);
    while (m_port == 0) {
        if (!m_server.process().canReadLine() && !m_server.process().waitForReadyRead(15000))
            throw std::runtime_error(("SOCKS test server did not start: " + m_server.output()).toStdString());
        const QByteArray line = m_server.process().readLine().trimmed();
        if (line.startsWith("PORT ")) m_port = quint16(line.mid(5).toUInt());
    }
}

QString SocksServer::log() const { return readTextFile(m_dir.filePath("socks.log")); }
