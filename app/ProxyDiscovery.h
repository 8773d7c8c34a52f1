#pragma once

#include "app/AppSettings.h"
#include "app/SystemProxySource.h"

// Copies the system's proxy settings into the connection settings when no proxy choice was
// ever stored. Nothing is written to the profile; the values are stored only when the user
// applies the connection page.
namespace ProxyDiscovery {

// Returns 1 when the system enables a proxy, else 0 (the proxy then stays as it was). Hosts and
// ports of a protocol the server text does not name keep their values.
int ProxyDiscovery(AppSettings& settings, const SystemProxySettings& system);

// Whether the proxy that `settings` name for FTP (`ftp`) or for HTTP is the one the system
// names: then the system's list of hosts that go direct applies to it too.
bool isSystemProxy(const AppSettings& settings, bool ftp, const SystemProxySettings& system);

}  // namespace ProxyDiscovery
