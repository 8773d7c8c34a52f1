/*
 * Runs a Python FTP server over a temporary folder. A server that cannot be set up, or a file not
 * written in full, ends in an exception.
 */
#include "tests/support/FtpServer.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

FtpServer::FtpServer(const QString& user, const QString& password, Rest rest)
    : m_user(user), m_password(password) {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for the FTP server");
    // Called with the port to try; SendFromZero needs a script of its own because pyftpdlib
    // honours REST.
    const auto arguments = [this, rest](quint16 port) {
        if (rest == Rest::SendFromZero)
            return QStringList{QStringLiteral(FERRY_TEST_SUPPORT_DIR "/ftp_ignoring_rest.py"),
                               QString::number(port), m_dir.path(), m_user, m_password};
        return QStringList{"-m", "pyftpdlib",  "-i", "127.0.0.1", "-p", QString::number(port),
                           "-d", m_dir.path(), "-u", m_user,      "-P", m_password};
    };
    m_port = m_server.startOnFreePort(QStringLiteral("/usr/bin/python3"), arguments, m_dir.path());
}

void FtpServer::addFile(const QString& name, const QByteArray& data) const {
    QFile file(QDir(root()).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        throw std::runtime_error("cannot write a file of the FTP server");
}

QString FtpServer::url(const QString& path) const {
    return QStringLiteral("ftp://127.0.0.1:%1%2").arg(m_port).arg(path);
}
