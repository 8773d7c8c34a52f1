#include <gtest/gtest.h>

#include <QTemporaryDir>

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
        {"two-digit port for all", {{"all_proxy", "proxy.lan:80"}}, {1, "proxy.lan", 80, "proxy.lan", 80}},
        {"four-digit port, scheme stripped", {{"http_proxy", "http://cache:3128/"}, {"ftp_proxy", "http://cache:3128"}},
         {1, "cache", 3128, "cache", 3128}},
        {"five-digit port, upper case", {{"ALL_PROXY", "socks.example:10800"}},
         {1, "socks.example", 10800, "socks.example", 10800}},
        {"per protocol", {{"http_proxy", "http://web:8080"}, {"ftp_proxy", "ftp://files:2121"}},
         {1, "web", 8080, "files", 2121}},
        {"only http", {{"HTTP_PROXY", "web:8080"}}, {1, "web", 8080, "", 0}},
        {"lower case wins", {{"http_proxy", "low:1"}, {"HTTP_PROXY", "up:2"}}, {1, "low", 1, "", 0}},
        {"login dropped, port filled in", {{"http_proxy", "http://me:secret@web"}}, {1, "web", 1080, "", 0}},
        {"login with an @ of its own", {{"http_proxy", "http://me@home:p@ss@web:3128"}}, {1, "web", 3128, "", 0}},
    };
    for (const Case& c : cases) {
        const AppSettings s = discovered(SystemProxySource::fromEnvironment(c.env));
        EXPECT_EQ(s.m_nUseProxy, c.expected.useProxy) << c.name;
        EXPECT_EQ(s.m_strHttpProxy, QLatin1String(c.expected.httpHost)) << c.name;
        EXPECT_EQ(s.m_nHttpProxyPort, c.expected.httpPort) << c.name;
        EXPECT_EQ(s.m_strFtpProxy, QLatin1String(c.expected.ftpHost)) << c.name;
        EXPECT_EQ(s.m_nFtpProxyPort, c.expected.ftpPort) << c.name;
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
        {"other protocols ignored", {1, QStringLiteral("https=s:443;http=w:80")}, 1, {1, "w", 80, "keep", 9}},
    };
    for (const Case& c : cases) {
        AppSettings s;
        s.m_strHttpProxy = s.m_strFtpProxy = QStringLiteral("keep");
        s.m_nHttpProxyPort = s.m_nFtpProxyPort = 9;
        EXPECT_EQ(ProxyDiscovery::ProxyDiscovery(s, c.system), c.result) << c.name;
        EXPECT_EQ(s.m_nUseProxy, c.expected.useProxy) << c.name;
        EXPECT_EQ(s.m_strHttpProxy, QLatin1String(c.expected.httpHost)) << c.name;
        EXPECT_EQ(s.m_nHttpProxyPort, c.expected.httpPort) << c.name;
        EXPECT_EQ(s.m_strFtpProxy, QLatin1String(c.expected.ftpHost)) << c.name;
        EXPECT_EQ(s.m_nFtpProxyPort, c.expected.ftpPort) << c.name;
    }
}
