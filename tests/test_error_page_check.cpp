#include <gtest/gtest.h>

#include "engine/ErrorPageCheck.h"
#include "res/EnginePartsStrings.h"

#include <QByteArray>
#include <vector>

using Kind = ErrorPageCheck::Kind;

namespace {
// nginx's default pages, as it sends them.
const char* const kNginx404 =
    "<html>\r\n<head><title>404 Not Found</title></head>\r\n<body>\r\n"
    "<center><h1>404 Not Found</h1></center>\r\n<hr><center>nginx/1.22.1</center>\r\n"
    "</body>\r\n</html>\r\n";
const char* const kNginx503 =
    "<html>\r\n<head><title>503 Service Temporarily Unavailable</title></head>\r\n<body>\r\n"
    "<center><h1>503 Service Temporarily Unavailable</h1></center>\r\n"
    "<hr><center>nginx/1.22.1</center>\r\n</body>\r\n</html>\r\n";
// Apache's default 404 page.
const char* const kApache404 =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n"
    "<title>404 Not Found</title>\n</head><body>\n<h1>Not Found</h1>\n"
    "<p>The requested URL was not found on this server.</p>\n</body></html>\n";

ErrorPageCheck::Verdict checkText(int status, const QByteArray& bytes) {
    return ErrorPageCheck::check(status, bytes.constData(), bytes.size());
}

// Feeds blocks the way the run does: each block is checked while the bytes before it are at
// most 1024, and written when clean. Returns the index of the block that stopped the
// transfer (-1: none) and the bytes written.
std::pair<int, qint64> feed(const std::vector<QByteArray>& blocks) {
    qint64 received = 0;
    for (int i = 0; i < int(blocks.size()); ++i) {
        if (ErrorPageCheck::appliesTo(received) && checkText(200, blocks[i]).kind != Kind::Clean)
            return {i, received};
        received += blocks[i].size();
    }
    return {-1, received};
}
}  // namespace

TEST(ErrorPageCheck, MarkersInOneBlock) {
    const struct {
        int status;
        QByteArray block;
        Kind kind;
    } cases[] = {
        {200, kNginx404, Kind::Fatal},
        {200, kApache404, Kind::Fatal},
        {200, kNginx503, Kind::Retry},
        {200, "<h1>Server Too Busy</h1>", Kind::Retry},
        {200, "sErViCe UnAvAiLaBlE", Kind::Retry},
        {200, "<TITLE>403 FORBIDDEN</TITLE>", Kind::Fatal},
        {200, "both 404 Not Found and Service Unavailable", Kind::Retry},  // retry markers first
        {200, "PK\x03\x04 plain file data", Kind::Clean},
        {200, QByteArray("abc\0 404 not found", 18), Kind::Clean},  // the page ends at a zero byte
        {200, "", Kind::Clean},
        {0, "Service Unavailable", Kind::Retry},  // an FTP file's first bytes
        {206, "404 not found", Kind::Fatal},
    };
    for (const auto& c : cases) {
        const auto v = checkText(c.status, c.block);
        EXPECT_EQ(v.kind, c.kind) << c.block.constData();
    }
}

// The server's page reaches the message as its readable text: no tags, no control
// characters, not longer than a dialog can hold.
TEST(ErrorPageCheck, MessageShowsThePagesText) {
    const auto marker = checkText(200, kNginx503);
    EXPECT_EQ(marker.message.toStdString(), "503 Service Temporarily Unavailable\n\nnginx/1.22.1");

    const auto status = checkText(404, "<p>Nothing <b>Here</b></p><script>alert(1)</script>");
    EXPECT_EQ(status.kind, Kind::Fatal);
    EXPECT_EQ(status.message, Strings::szHttpStatusFormat.arg(404) + "\n\nNothing Here");

    const QByteArray controls = "busy\x1b[31m now\a &amp; then";
    const auto plain = ErrorPageCheck::check(503, QStringLiteral("text/plain"),
                                             controls.constData(), controls.size());
    EXPECT_EQ(plain.message, Strings::szHttpStatusFormat.arg(503) + "\n\nbusy [31m now &amp; then");

    const QByteArray longPage = "<h1>" + QByteArray(5000, 'x') + "</h1>";
    const auto cut = checkText(500, longPage);
    EXPECT_LT(cut.message.size(), 700);
    EXPECT_TRUE(cut.message.endsWith(QChar(0x2026)));

    EXPECT_EQ(ErrorPageCheck::pageText("ab\0cd", 5), QStringLiteral("ab"));
}

// Markers look for HTML error pages; a reply that names another type is the file it says.
TEST(ErrorPageCheck, MarkersApplyToHtmlAndUntypedRepliesOnly) {
    const QByteArray notFound = "%PDF-1.4 ... 404 Not Found ...";
    const QByteArray busy = "The line was too busy to call.";
    const struct {
        const char* type;
        Kind expected;
    } cases[] = {
        {"", Kind::Fatal},
        {"text/html", Kind::Fatal},
        {"application/pdf", Kind::Clean},
        {"text/plain", Kind::Clean},
        {"image/png", Kind::Clean},
        {"application/octet-stream", Kind::Clean},
    };
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        EXPECT_EQ(ErrorPageCheck::check(200, type, notFound.constData(), notFound.size()).kind,
                  c.expected)
            << c.type;
        const Kind busyKind = c.expected == Kind::Fatal ? Kind::Retry : Kind::Clean;
        EXPECT_EQ(ErrorPageCheck::check(200, type, busy.constData(), busy.size()).kind, busyKind)
            << c.type;
        // The status rule stays whatever the type.
        EXPECT_EQ(ErrorPageCheck::check(404, type, notFound.constData(), notFound.size()).kind,
                  Kind::Fatal)
            << c.type;
    }
}

TEST(ErrorPageCheck, StatusDecidesFromFourHundredOn) {
    for (int status : {408, 429, 500, 502, 503, 504})
        EXPECT_EQ(ErrorPageCheck::kindOfStatus(status), Kind::Retry) << status;
    for (int status : {400, 401, 403, 404, 410, 416, 418, 451, 501, 505, 599})
        EXPECT_EQ(ErrorPageCheck::kindOfStatus(status), Kind::Fatal) << status;
    for (int status : {0, 200, 206, 226, 304, 399})
        EXPECT_EQ(ErrorPageCheck::kindOfStatus(status), Kind::Clean) << status;

    // A custom page without any marker, and a reply that ended before its first block.
    EXPECT_EQ(checkText(404, "<html>Oops</html>").kind, Kind::Fatal);
    EXPECT_EQ(ErrorPageCheck::check(503, nullptr, 0).kind, Kind::Retry);
    EXPECT_FALSE(ErrorPageCheck::check(503, nullptr, 0).message.isEmpty());
}

TEST(ErrorPageCheck, OnlyTheFirstBlocksAreChecked) {
    const QByteArray clean600(600, 'x');
    const QByteArray full(1024, 'y');
    const QByteArray marker = "<h1>404 Not Found</h1>";
    const struct {
        const char* what;
        std::vector<QByteArray> blocks;
        int stoppedAt;
        qint64 written;
    } cases[] = {
        {"600 clean bytes, then a marker", {clean600, marker}, 1, 600},
        {"a full block, then a marker", {full, marker}, 1, 1024},
        {"two full blocks, then a marker", {full, full, marker}, -1, 2048 + marker.size()},
        {"a marker split over two blocks", {"... 404 Not", " Found ..."}, -1, 21},
    };
    for (const auto& c : cases) {
        const auto [stoppedAt, written] = feed(c.blocks);
        EXPECT_EQ(stoppedAt, c.stoppedAt) << c.what;
        EXPECT_EQ(written, c.written) << c.what;
    }
    EXPECT_TRUE(ErrorPageCheck::appliesTo(1024));
    EXPECT_FALSE(ErrorPageCheck::appliesTo(1025));
}
