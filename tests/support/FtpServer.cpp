#include "tests/support/FtpServer.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

FtpServer::FtpServer(const QString& user, const QString& password) : m_user(user), m_password(password) {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for the FTP server");
    for (int attempt = 0;; ++attempt) {
        m_port = ServerProcess::freePort();
        m_server.start(QStringLiteral("/usr/bin/python3"),
                       {"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(m_port), "-d", m_dir.path(),
                        "-u", m_user, "-P", m_password},
                       m_dir.path());
        try {
            m_server.waitUntilAccepting(m_port);
            return;
        } catch (const std::runtime_error&) {
            m_server.stop();
            if (attempt == 4) throw;
        }
    }
}

void FtpServer::addFile(const QString& name, const QByteArray& data) const {
    QFile file(QDir(root()).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        throw std::runtime_error("cannot write a file of the FTP server");
}

QString FtpServer::url(const QString& path) const {
    return QStringLiteral("ftp://127.0.0.1:%1%2").arg(m_port).arg(path);
}
