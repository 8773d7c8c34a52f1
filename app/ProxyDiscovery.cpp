/*
 * Turns the system's enable number and server text into the proxy fields of the settings, and
 * tells whether a configured proxy is the one this conversion yields. The comparison runs the same
 * discovery on a fresh AppSettings, so both read the server text alike. A text without "=" gives
 * one proxy to both protocols; otherwise each protocol is looked up by its own entry.
 */
#include "app/ProxyDiscovery.h"

#include "app/ProxyAddress.h"

namespace ProxyDiscovery {

namespace {

const QString kPerProtocolMarker = QStringLiteral("=");
const QString kFtpEntry = QStringLiteral("ftp=");
const QString kHttpEntry = QStringLiteral("http=");
// The entry from its first occurrence to the end, its protocol name and "=" removed.
bool takeEntry(const QString& server, const QString& entry, QString& host, int& port) {
    const qsizetype at = server.indexOf(entry);
    // For "ftp=a:21;http=b:80" the ftp text is "a:21;http=b:80"; the number ends at the ";", so
    // the port is 21.
    if (at < 0) return false;
    // What follows the protocol name and "=" is split like a whole server text.
    ProxyAddress::split(QStringView(server).sliced(at + entry.size()), host, port);
    return true;
}

}  // namespace

bool isSystemProxy(const AppSettings& s, bool ftp, const SystemProxySettings& system) {
    AppSettings found;
    if (!ProxyDiscovery(found, system)) return false;
    return ftp ? found.m_strFtpProxy == s.m_strFtpProxy &&
                     found.m_nFtpProxyPort == s.m_nFtpProxyPort
               : found.m_strHttpProxy == s.m_strHttpProxy &&
                     found.m_nHttpProxyPort == s.m_nHttpProxyPort;
}

int ProxyDiscovery(AppSettings& s, const SystemProxySettings& system) {
    if (!system.enable || *system.enable == 0) return 0;
    // Set before the server check: an enabled system without a server text switches the proxy on
    // and leaves hosts and ports alone.
    s.m_nUseProxy = *system.enable;
    if (!system.server) return 1;

    const QString& server = *system.server;
    if (!server.contains(kPerProtocolMarker)) {
        ProxyAddress::split(server, s.m_strHttpProxy, s.m_nHttpProxyPort);
        s.m_strFtpProxy = s.m_strHttpProxy;
        s.m_nFtpProxyPort = s.m_nHttpProxyPort;
        return 1;
    }
    takeEntry(server, kFtpEntry, s.m_strFtpProxy, s.m_nFtpProxyPort);
    takeEntry(server, kHttpEntry, s.m_strHttpProxy, s.m_nHttpProxyPort);
    return 1;
}

}  // namespace ProxyDiscovery
