#pragma once

#include <QString>
#include <QTemporaryDir>

#include "tests/support/ServerProcess.h"

// nginx on a free port of 127.0.0.1 serving the folder root() (files written by the test), with
// its access log readable. With TLS it serves https under a certificate for 127.0.0.1 and
// localhost, signed by a test authority whose certificate is caFile().
class NginxServer {
public:
    enum class Tls { Off, On };
    explicit NginxServer(Tls tls = Tls::Off);

    QString root() const { return m_dir.filePath(QStringLiteral("root")); }
    // Writes `data` as the file `name` of the served folder.
    void addFile(const QString& name, const QByteArray& data) const;
    QString url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const;
    quint16 port() const { return m_port; }
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString accessLog() const;

private:
    void makeCertificates();
    void writeConfig();

    QTemporaryDir m_dir;
    ServerProcess m_server;
    Tls m_tls;
    quint16 m_port = 0;
};
