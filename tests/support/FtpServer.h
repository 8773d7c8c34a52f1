#pragma once

#include <QString>
#include <QTemporaryDir>

#include "tests/support/ServerProcess.h"

// pyftpdlib (Debian's, run by /usr/bin/python3) on a free port of 127.0.0.1, serving the folder
// root() read-only to one user with a password.
class FtpServer {
public:
    enum class Rest {
        Honour,
        SendFromZero,  // answers REST with 350 and sends from the first byte all the same
    };

    FtpServer(const QString& user = QStringLiteral("ferry"),
              const QString& password = QStringLiteral("s3cret"), Rest rest = Rest::Honour);

    QString root() const { return m_dir.path(); }
    void addFile(const QString& name, const QByteArray& data) const;
    // The address of `path` without credentials in it.
    QString url(const QString& path) const;
    quint16 port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }

private:
    QTemporaryDir m_dir;
    ServerProcess m_server;
    QString m_user;
    QString m_password;
    quint16 m_port = 0;
};
