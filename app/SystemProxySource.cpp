/*
 * Turns the proxy environment variables into an enable number and a server text. The process
 * environment is first copied into a plain map; fromEnvironment() then reduces each value with
 * hostAndPort() and merges the results, with all_proxy filling in for a protocol that has no value
 * of its own.
 */
#include "app/SystemProxySource.h"

#include <QProcessEnvironment>

#include "app/ProxyAddress.h"

namespace {

// A value of only blanks counts as unset, so the upper-case name is tried next.
QString variable(const SystemProxySource::Environment& env, const QString& lowerName) {
    QString lower = env.value(lowerName).trimmed();
    if (!lower.isEmpty()) return lower;
    return env.value(lowerName.toUpper()).trimmed();
}

}  // namespace

SystemProxySettings SystemProxySource::fromProcessEnvironment() {
    const QProcessEnvironment process = QProcessEnvironment::systemEnvironment();
    Environment env;
    for (const QString& name :
         {QStringLiteral("http_proxy"), QStringLiteral("ftp_proxy"), QStringLiteral("all_proxy")}) {
        for (const QString& spelled : {name, name.toUpper()})
            if (process.contains(spelled)) env.insert(spelled, process.value(spelled));
    }
    return fromEnvironment(env);
}

SystemProxySettings SystemProxySource::fromEnvironment(const Environment& env) {
    const QString all = hostAndPort(variable(env, QStringLiteral("all_proxy")));
    QString http = hostAndPort(variable(env, QStringLiteral("http_proxy")));
    QString ftp = hostAndPort(variable(env, QStringLiteral("ftp_proxy")));
    if (http.isEmpty()) http = all;
    if (ftp.isEmpty()) ftp = all;

    SystemProxySettings settings;
    // Both values stay absent here, which differs from an enable number of 0.
    if (http.isEmpty() && ftp.isEmpty()) return settings;
    settings.enable = 1;
    if (http == ftp) {
        settings.server = http;
        return settings;
    }
    QStringList entries;
    if (!ftp.isEmpty()) entries << QStringLiteral("ftp=") + ftp;
    if (!http.isEmpty()) entries << QStringLiteral("http=") + http;
    settings.server = entries.join(u';');
    return settings;
}

QString SystemProxySource::hostAndPort(const QString& value) {
    QString text = value.trimmed();
    QString kept;
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    if (scheme >= 0) {
        if (ProxyAddress::keepsScheme(QStringView(text).first(scheme)))
            kept = text.left(scheme).toLower() + QStringLiteral("://");
        // The scheme goes first, as its slashes would otherwise be taken for the start of the
        // path.
        text = text.mid(scheme + 3);
    }
    const qsizetype path = text.indexOf(u'/');
    if (path >= 0) text.truncate(path);
    // Searched after the path is cut, so an "@" in the path does not count; the last one is used
    // because a password may hold another: "me:p@ss@host:8080" gives "host:8080".
    const qsizetype login = text.lastIndexOf(u'@');
    if (login >= 0) text = text.mid(login + 1);
    // A scheme with no host yields an empty text, which callers treat as no proxy.
    if (text.isEmpty()) return text;
    // Without a port the proxy listens on its usual one; naming it keeps the entries of the
    // per-protocol form apart.
    QString host;
    int port = 0;
    ProxyAddress::split(text, host, port);
    // The host equals the whole text when split() found no port to separate.
    if (host == text) text += QStringLiteral(":1080");
    return kept + text;
}

// Returns the list as written, only trimmed; its entries do not pass through hostAndPort().
QString SystemProxySource::noProxyFromProcessEnvironment() {
    const QProcessEnvironment process = QProcessEnvironment::systemEnvironment();
    const QString lower = process.value(QStringLiteral("no_proxy")).trimmed();
    return lower.isEmpty() ? process.value(QStringLiteral("NO_PROXY")).trimmed() : lower;
}
