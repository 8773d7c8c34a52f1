#include "app/ProxyDiscovery.h"

#include "app/LeadingNumber.h"

namespace ProxyDiscovery {

namespace {

const QString kPerProtocolMarker = QStringLiteral("=");
const QString kFtpEntry = QStringLiteral("ftp=");
const QString kHttpEntry = QStringLiteral("http=");
constexpr char16_t kSeparator = u':';

// Host and port of a "host:port" text; no separator gives the whole text and port 0.
void splitHostPort(QStringView text, QString& host, int& port) {
    const qsizetype separator = text.indexOf(kSeparator);
    if (separator < 0) {
        host = text.toString();
        port = 0;
        return;
    }
    host = text.left(separator).toString();
    port = leadingNumber(text.sliced(separator + 1));
}

// The entry from its first occurrence to the end, its protocol name and "=" removed.
bool takeEntry(const QString& server, const QString& entry, QString& host, int& port) {
    const qsizetype at = server.indexOf(entry);
    if (at < 0) return false;
    QString entryHost;
    splitHostPort(QStringView(server).sliced(at), entryHost, port);
    host = entryHost.mid(entry.size());
    return true;
}

}  // namespace

int ProxyDiscovery(AppSettings& s, const SystemProxySettings& system) {
    if (!system.enable || *system.enable == 0) return 0;
    s.m_nUseProxy = *system.enable;
    if (!system.server) return 1;

    const QString& server = *system.server;
    if (!server.contains(kPerProtocolMarker)) {
        splitHostPort(server, s.m_strHttpProxy, s.m_nHttpProxyPort);
        s.m_strFtpProxy = s.m_strHttpProxy;
        s.m_nFtpProxyPort = s.m_nHttpProxyPort;
        return 1;
    }
    takeEntry(server, kFtpEntry, s.m_strFtpProxy, s.m_nFtpProxyPort);
    takeEntry(server, kHttpEntry, s.m_strHttpProxy, s.m_nHttpProxyPort);
    return 1;
}

}  // namespace ProxyDiscovery
