#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/ParseUrl.h"
#include "gui/platform/Sounds.h"

TEST(ParseUrl, SplitsAndCanonicalises) {
    const struct {
        const char* url;
        bool ok;
        int service;
        const char* server;
        const char* object;
        int port;
    } cases[] = {
        {"http://example.org/a b.zip", true, ParsedUrl::ServiceHttp, "example.org", "/a%20b.zip", 80},
        {"HTTP://Example.org:8080/x?q=1 2&r", true, ParsedUrl::ServiceHttp, "example.org", "/x?q=1%202&r", 8080},
        {"ftp://127.0.0.1/pub/file.iso", true, ParsedUrl::ServiceFtp, "127.0.0.1", "/pub/file.iso", 21},
        {"https://h", true, ParsedUrl::ServiceHttps, "h", "/", 443},
        {"gopher://h/1", true, ParsedUrl::ServiceGopher, "h", "/1", 70},
        {"sftp://h/x", true, ParsedUrl::ServiceOther, "h", "/x", 0},
        {"www.example.org/file.zip", false, ParsedUrl::ServiceUnknown, "", "", 0},
        {"http:///nohost", false, ParsedUrl::ServiceHttp, "", "", 0},
        {"file:///etc/passwd", false, ParsedUrl::ServiceFile, "", "", 0},
        {"", false, ParsedUrl::ServiceUnknown, "", "", 0},
        {"just words", false, ParsedUrl::ServiceUnknown, "", "", 0},
        {"http://h/a\nhttp://h/b", false, ParsedUrl::ServiceUnknown, "", "", 0},
        {"  http://h/padded  ", true, ParsedUrl::ServiceHttp, "h", "/padded", 80},
    };
    for (const auto& c : cases) {
        ParsedUrl parsed;
        EXPECT_EQ(ParseUrl(QString::fromUtf8(c.url), parsed), c.ok) << c.url;
        EXPECT_EQ(parsed.service, c.service) << c.url;
        if (!c.ok) continue;
        EXPECT_EQ(parsed.server, QString::fromUtf8(c.server)) << c.url;
        EXPECT_EQ(parsed.object, QString::fromUtf8(c.object)) << c.url;
        EXPECT_EQ(parsed.port, c.port) << c.url;
    }
}

TEST(Sounds, RealPlayerWaitsBrieflyAndIgnoresMissingSounds) {
    QElapsedTimer timer;
    timer.start();
    Sounds::play(QStringLiteral("added"), Sounds::Mode::Wait);
    Sounds::play(QStringLiteral("no-such-sound"), Sounds::Mode::Wait);
    Sounds::play(QStringLiteral("rejected"));
    EXPECT_LT(timer.elapsed(), 5000);
}
