/*
 * Launches a Python SOCKS script in a temporary folder, keeps the port it announces and reads its
 * log back on request.
 */
#include "tests/support/SocksServer.h"

#include <stdexcept>

SocksServer::SocksServer() {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for the SOCKS server");
    m_port = m_server.startPythonServer(QStringLiteral(FERRY_TEST_SUPPORT_DIR "/socks5_server.py"),
                                        m_dir.path());
}

QString SocksServer::log() const { return readTextFile(m_dir.filePath("socks.log")); }
