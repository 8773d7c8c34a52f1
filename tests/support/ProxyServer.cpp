/*
 * Writes a tinyproxy configuration into a temporary folder, starts the program on a free loopback
 * port and reads its log back. The server process calls the configuration writer again for each
 * port it tries, so the file matches the attempt under way.
 */
#include "tests/support/ProxyServer.h"

#include <unistd.h>
#include <QFile>
#include <stdexcept>

ProxyServer::ProxyServer(Listen listen) {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for tinyproxy");
    const bool v6 = listen == Listen::Ipv6Loopback;
    const QString address = v6 ? QStringLiteral("::1") : QStringLiteral("127.0.0.1");
    m_host = v6 ? QStringLiteral("[::1]") : address;
    // The wait for the port connects to this address, so it has to be set before the start.
    if (v6) m_server.setAddress(QHostAddress::LocalHostIPv6);
    // tinyproxy takes the identity named in its configuration: that of the test itself.
    const QString user = QString::number(getuid());
    const QString group = QString::number(getgid());
    const auto arguments = [this, user, group, address](quint16 port) {
        const QString config =
            QStringLiteral(
                "User %1\nGroup %2\nPort %3\nListen %5\nAllow %5\n"
                "Timeout 60\nMaxClients 32\nLogLevel Info\nLogFile \"%4/tinyproxy.log\"\n"
                "PidFile \"%4/tinyproxy.pid\"\n")
                .arg(user, group)
                .arg(port)
                .arg(m_dir.path(), address);
        // The file closes when the lambda returns, so the text is flushed before tinyproxy starts.
        QFile file(m_dir.filePath("tinyproxy.conf"));
        if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0)
            throw std::runtime_error("cannot write the tinyproxy configuration");
        return QStringList{"-d", "-c", file.fileName()};
    };
    m_port = m_server.startOnFreePort(QStringLiteral("tinyproxy"), arguments, m_dir.path());
}

QString ProxyServer::log() const { return readTextFile(m_dir.filePath("tinyproxy.log")); }
