/*
 * Runs nginx over a temporary folder, with a configuration and, for TLS, certificates made afresh
 * for each server. The constructor lays out the folders and certificates first, then writes the
 * configuration once a port is proposed, since the listen line needs it. Files can be added while
 * the server runs, because nginx looks them up at each request. Failed steps throw
 * std::runtime_error.
 */
#include "tests/support/NginxServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace {

// Runs in `dir`, so the arguments can use bare file names. Both output channels are merged to put
// openssl's own message into the exception.
void runOpenssl(const QString& dir, const QStringList& arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(dir);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished also returns false when the program could not be started, so a missing
    // openssl ends here too.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        throw std::runtime_error(("openssl failed: " + openssl.readAll()).toStdString());
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

}  // namespace

// A rate of 0 leaves out the limit_rate line, so replies go at full speed.
NginxServer::NginxServer(Tls tls) : NginxServer(tls, 0) {}

NginxServer::NginxServer(Tls tls, int bytesPerSecond)
    : m_tls(tls), m_bytesPerSecond(bytesPerSecond) {
    if (!m_dir.isValid()) throw std::runtime_error("no temporary folder for nginx");
    QDir(m_dir.path()).mkpath(QStringLiteral("root"));
    QDir(m_dir.path()).mkpath(QStringLiteral("temp"));
    if (m_tls == Tls::On) makeCertificates();
    const auto arguments = [this](quint16 port) {
        // Must be set before writeConfig(), which reads it; each call rewrites nginx.conf for the
        // port it was given.
        m_port = port;
        writeConfig();
        return QStringList{"-p", m_dir.path(),
                           "-c", m_dir.filePath("nginx.conf"),
                           "-e", m_dir.filePath("error.log")};
    };
    m_server.startOnFreePort(QStringLiteral("nginx"), arguments, m_dir.path());
}

// Three steps that depend on each other: the authority's key and certificate, the server's key and
// request, then the request signed by the authority. -nodes leaves the keys without a passphrase,
// so nothing stops to ask for one.
void NginxServer::makeCertificates() {
    const QString dir = m_dir.path();
    // Clients match the address against subjectAltName, so both the IP address and localhost are
    // listed.
    writeFile(m_dir.filePath("server.ext"),
              "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
              "basicConstraints=CA:FALSE\n");
    runOpenssl(dir, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                     "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                     "/CN=Ferry test authority", "-addext", "basicConstraints=critical,CA:TRUE",
                     "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    runOpenssl(dir, {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"});
    runOpenssl(dir,
               {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
}

void NginxServer::writeConfig() {
    const QString dir = m_dir.path();
    const QString tls = m_tls == Tls::On ? QStringLiteral(" ssl") : QString();
    QString config = QStringLiteral(
                         "daemon off;\nmaster_process off;\nworker_processes 1;\npid "
                         "%1/nginx.pid;\nerror_log %1/error.log;\n"
                         "events { worker_connections 2048; }\n"
                         "http {\n"
                         "  access_log %1/access.log;\n"
                         "  client_body_temp_path %1/temp/body;\n  proxy_temp_path %1/temp/proxy;\n"
                         "  fastcgi_temp_path %1/temp/fastcgi;\n  uwsgi_temp_path %1/temp/uwsgi;\n"
                         "  scgi_temp_path %1/temp/scgi;\n"
                         "  default_type application/octet-stream;\n  sendfile on;\n"
                         "  server {\n    listen 127.0.0.1:%2%3;\n    server_name localhost;\n    "
                         "root %1/root;\n")
                         .arg(dir)
                         .arg(m_port)
                         .arg(tls);
    if (m_tls == Tls::On)
        config +=
            QStringLiteral(
                "    ssl_certificate %1/server.pem;\n    ssl_certificate_key %1/server.key;\n")
                .arg(dir);
    if (m_bytesPerSecond > 0)
        config += QStringLiteral("    limit_rate %1;\n").arg(m_bytesPerSecond);
    // Closes the server block, then the http block.
    config += QStringLiteral("  }\n}\n");
    writeFile(m_dir.filePath("nginx.conf"), config.toUtf8());
}

void NginxServer::addFile(const QString& name, const QByteArray& data) const {
    writeFile(QDir(root()).filePath(name), data);
}

// The path is filled in last, so percent signs in it are not taken for place markers.
QString NginxServer::url(const QString& path, const QString& host) const {
    return QStringLiteral("%1://%2:%3%4")
        .arg(m_tls == Tls::On ? QStringLiteral("https") : QStringLiteral("http"), host)
        .arg(m_port)
        .arg(path);
}

// nginx logs a request when it has finished with it, so the line can appear shortly after the
// client has the last byte.
QString NginxServer::accessLog() const { return readTextFile(m_dir.filePath("access.log")); }
