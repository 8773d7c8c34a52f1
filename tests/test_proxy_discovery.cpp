#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/ProxyAddress.h"
#include "app/ProxyDiscovery.h"
#include "app/SettingsLoader.h"
#include "app/SystemProxySource.h"

namespace {

struct Expected {
    int useProxy;
    const char* httpHost;
    int httpPort;
    const char* ftpHost;
    int ftpPort;
};

void expectProxies(const AppSettings& s, const Expected& expected, const char* name) {
    EXPECT_EQ(s.m_nUseProxy, expected.useProxy) << name;
    EXPECT_EQ(s.m_strHttpProxy, QLatin1String(expected.httpHost)) << name;
    EXPECT_EQ(s.m_nHttpProxyPort, expected.httpPort) << name;
    EXPECT_EQ(s.m_strFtpProxy, QLatin1String(expected.ftpHost)) << name;
    EXPECT_EQ(s.m_nFtpProxyPort, expected.ftpPort) << name;
}

AppSettings discovered(const SystemProxySettings& system, int* result = nullptr) {
    AppSettings s;
    const int r = ProxyDiscovery::ProxyDiscovery(s, system);
    if (result) *result = r;
    return s;
}

}  // namespace

// The environment as the source presents it, through discovery into the settings.
TEST(ProxyDiscovery, EnvironmentBecomesTheConnectionSettings) {
    struct Case {
        const char* name;
        SystemProxySource::Environment env;
        Expected expected;
    };
    const Case cases[] = {
        {"no proxy", {}, {0, "", 0, "", 0}},
        {"two-digit port for all",
         {{"all_proxy", "proxy.lan:80"}},
         {1, "proxy.lan", 80, "proxy.lan", 80}},
        {"four-digit port, scheme stripped",
         {{"http_proxy", "http://cache:3128/"}, {"ftp_proxy", "http://cache:3128"}},
         {1, "cache", 3128, "cache", 3128}},
        {"five-digit port, upper case",
         {{"ALL_PROXY", "socks.example:10800"}},
         {1, "socks.example", 10800, "socks.example", 10800}},
        {"per protocol",
         {{"http_proxy", "http://web:8080"}, {"ftp_proxy", "ftp://files:2121"}},
         {1, "web", 8080, "files", 2121}},
        {"only http", {{"HTTP_PROXY", "web:8080"}}, {1, "web", 8080, "", 0}},
        {"lower case wins",
         {{"http_proxy", "low:1"}, {"HTTP_PROXY", "up:2"}},
         {1, "low", 1, "", 0}},
        {"login dropped, port filled in",
         {{"http_proxy", "http://me:secret@web"}},
         {1, "web", 1080, "", 0}},
        {"login with an @ of its own",
         {{"http_proxy", "http://me@home:p@ss@web:3128"}},
         {1, "web", 3128, "", 0}},
    };
    for (const Case& c : cases) {
        const AppSettings s = discovered(SystemProxySource::fromEnvironment(c.env));
        expectProxies(s, c.expected, c.name);
    }
}

// The system's two values as they may come, including forms the environment cannot produce.
TEST(ProxyDiscovery, SystemValuesInEitherForm) {
    struct Case {
        const char* name;
        SystemProxySettings system;
        int result;
        Expected expected;
    };
    const Case cases[] = {
        {"enable missing", {std::nullopt, QStringLiteral("h:1")}, 0, {0, "keep", 9, "keep", 9}},
        {"enable zero", {0, QStringLiteral("h:1")}, 0, {0, "keep", 9, "keep", 9}},
        {"enabled with no server text", {1, std::nullopt}, 1, {1, "keep", 9, "keep", 9}},
        {"enable value kept as stored", {5, QStringLiteral("h:12")}, 1, {5, "h", 12, "h", 12}},
        {"no separator", {1, QStringLiteral("bare")}, 1, {1, "bare", 0, "bare", 0}},
        {"http first", {1, QStringLiteral("http=w:8080;ftp=f:21")}, 1, {1, "w", 8080, "f", 21}},
        {"ftp first", {1, QStringLiteral("ftp=f:21;http=w:8080")}, 1, {1, "w", 8080, "f", 21}},
        {"other protocols ignored",
         {1, QStringLiteral("https=s:443;http=w:80")},
         1,
         {1, "w", 80, "keep", 9}},
    };
    for (const Case& c : cases) {
        AppSettings s;
        s.m_strHttpProxy = s.m_strFtpProxy = QStringLiteral("keep");
        s.m_nHttpProxyPort = s.m_nFtpProxyPort = 9;
        EXPECT_EQ(ProxyDiscovery::ProxyDiscovery(s, c.system), c.result) << c.name;
        expectProxies(s, c.expected, c.name);
    }
}

// Proxies that the environment names with a kind of their own, or by an IPv6 address.
TEST(ProxyDiscovery, SocksSchemesAndIpv6HostsSurviveDiscovery) {
    struct Case {
        const char* name;
        SystemProxySource::Environment env;
        Expected expected;
    };
    const Case cases[] = {
        {"IPv6 in brackets", {{"http_proxy", "http://[::1]:3128"}}, {1, "[::1]", 3128, "", 0}},
        {"IPv6 without a port",
         {{"all_proxy", "http://[fe80::1]/"}},
         {1, "[fe80::1]", 1080, "[fe80::1]", 1080}},
        {"SOCKS5 with names resolved by the proxy",
         {{"all_proxy", "socks5h://127.0.0.1:9050"}},
         {1, "socks5h://127.0.0.1", 9050, "socks5h://127.0.0.1", 9050}},
        {"SOCKS4 for FTP only",
         {{"ftp_proxy", "SOCKS4://gate:1081"}},
         {1, "", 0, "socks4://gate", 1081}},
        {"SOCKS5 with a login and IPv6",
         {{"ALL_PROXY", "socks5://me:pw@[::1]:1085"}},
         {1, "socks5://[::1]", 1085, "socks5://[::1]", 1085}},
        {"per protocol with schemes",
         {{"http_proxy", "socks5h://s:1"}, {"ftp_proxy", "http://[::2]:21"}},
         {1, "socks5h://s", 1, "[::2]", 21}},
    };
    for (const Case& c : cases) {
        const AppSettings s = discovered(SystemProxySource::fromEnvironment(c.env));
        expectProxies(s, c.expected, c.name);
    }
}

// The name handed to the network library: IPv6 in brackets, the port only when there is one.
TEST(ProxyAddress, ComposesTheNameTheLibraryTakes) {
    const struct {
        const char* host;
        int port;
        const char* name;
    } cases[] = {
        {"cache", 3128, "cache:3128"},
        {"::1", 3128, "[::1]:3128"},
        {"[::1]", 3128, "[::1]:3128"},
        {"socks5h://::1", 1080, "socks5h://[::1]:1080"},
        {"socks5://gate", 0, "socks5://gate"},
        {" spaced ", 8, "spaced:8"},
        {"socks5h://gate:1085", 1080, "socks5h://gate:1085"},
        {"[::1]:3128", 8080, "[::1]:3128"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProxyAddress::compose(QString::fromLatin1(c.host), c.port), QLatin1String(c.name))
            << c.host;
}

// The system's own list of hosts that go direct applies only to the system's proxy.
TEST(ProxyDiscovery, OnlyTheSystemsProxyIsTheSystemProxy) {
    const SystemProxySettings system = SystemProxySource::fromEnvironment(
        {{"http_proxy", "http://web:8080"}, {"ftp_proxy", "files:21"}});
    AppSettings s = discovered(system);
    EXPECT_TRUE(ProxyDiscovery::isSystemProxy(s, false, system));
    EXPECT_TRUE(ProxyDiscovery::isSystemProxy(s, true, system));
    s.m_nHttpProxyPort = 8081;
    EXPECT_FALSE(ProxyDiscovery::isSystemProxy(s, false, system));
    EXPECT_FALSE(ProxyDiscovery::isSystemProxy(s, false, SystemProxySettings{}));
}
