#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/AppSettings.h"
#include "tests/support/DownloadRunFixture.h"
#include "tests/support/NginxServer.h"
#include "tests/support/TestHttpServer.h"

namespace {
constexpr qint64 kMiB = 1024 * 1024;

int countOf(const QString& log, const QString& status) {
    return int(log.count(QRegularExpression(QStringLiteral("\" %1 ").arg(status))));
}
}  // namespace

class SplitTransferTest : public DownloadRunTest {};

// A big file from a server that caps each connection arrives in parts over several
// connections, byte for byte; one connection and a small file keep one request.
TEST_F(SplitTransferTest, ABigFileArrivesByteExactOverSeveralConnections) {
    NginxServer nginx(NginxServer::Tls::Off, 16 * int(kMiB));
    const QByteArray big = pattern(64 * kMiB + 12345);
    nginx.addFile("big.bin", big);
    nginx.addFile("small.bin", pattern(3 * kMiB));
    configure([](AppSettings& s) { s.m_nConnections = 8; });
    RecordingHost& host = runUrls({nginx.url("/big.bin"), nginx.url("/small.bin")});
    EXPECT_EQ(host.logged.size(), 2u);
    EXPECT_TRUE(local("big.bin") == big);
    EXPECT_TRUE(local("small.bin") == pattern(3 * kMiB));
    const QString log = nginx.accessLog();
    EXPECT_GE(countOf(log, "206"), 7);
    EXPECT_EQ(countOf(log, "200"), 2);  // the first reply of each file

    configure([](AppSettings& s) { s.m_nConnections = 1; });
    const int before = countOf(nginx.accessLog(), "20[06]");
    runUrls({nginx.url("/big.bin")});
    EXPECT_TRUE(local("1_big.bin") == big || local("big.bin") == big);
    EXPECT_EQ(countOf(nginx.accessLog(), "20[06]") - before, 1);
}

// Hostile servers: a part answered with the whole file, a part other than the one asked for,
// a file that changes during the transfer, a server that stops serving ranges. Each ends
// byte-exact with the version it ends with, never a splice of two.
TEST_F(SplitTransferTest, HostileServersNeverGiveASplicedFile) {
    TestHttpServer server;
    const QByteArray data = pattern(8 * kMiB + 777);
    const QByteArray changed = data.mid(1) + data.left(1);
    const struct {
        const char* what;
        const char* fault;
        int after;
        QByteArray expected;
    } cases[] = {
        {"one part answered whole", "whole_once", 0, data},
        {"one part not the one asked for", "wrong_once", 0, data},
        {"the file changes", "changes", 3, changed},
        {"ranges stop", "stop", 3, data},
    };
    configure([](AppSettings& s) {
        s.m_nConnections = 4;
        s.m_nRetries = 3;
        s.m_nExistingFile = 2;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QStringLiteral("/%1.bin").arg(c.fault);
        server.set(
            path, reply(data, [&](HttpBehaviour& b) {
                b.headers << std::pair{"ETag", "\"v1\""} << std::pair{"Accept-Ranges", "bytes"};
                // Slow enough that every connection is under way before the fault.
                b.trickleBytes = 256 * 1024;
                b.trickleMs = 20;
                b.partFault = QString::fromLatin1(c.fault);
                b.faultAfter = c.after;
            }));
        RecordingHost& host = runUrls({server.url(path)});
        const QString name = path.mid(1);
        EXPECT_EQ(host.logged.size(), 1u);
        EXPECT_TRUE(local(name) == c.expected) << local(name).size();
        qsizetype parts = 0;
        for (const HttpRequestRecord& r : server.requests())
            if (r.path == path && r.headers.value("range").contains(QRegularExpression("-\\d")))
                ++parts;
        EXPECT_GE(parts, 2);
        host.logged.clear();
    }
}
