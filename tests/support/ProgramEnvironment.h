#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment for the real program started by a test: this process's, without any proxy
// (the tests' servers are on loopback), with the test's home and configuration folder, on the
// offscreen platform.
inline QProcessEnvironment programEnvironment(const QString& home, const QString& configHome) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* proxy : {"http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "HTTP_PROXY",
                              "HTTPS_PROXY", "FTP_PROXY", "ALL_PROXY"})
        environment.remove(QString::fromLatin1(proxy));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}
