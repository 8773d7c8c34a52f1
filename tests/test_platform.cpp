#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gui/platform/DialogPlacement.h"
#include "gui/platform/SlicedDeleter.h"
#include "gui/platform/Sounds.h"
#include "platform/ByteRing.h"
#include "platform/ParseUrl.h"

TEST(ParseUrl, SplitsAndCanonicalises) {
    const struct {
        const char* url;
        bool ok;
        int service;
        const char* server;
        const char* object;
        int port;
    } cases[] = {
        {"http://example.org/a b.zip", true, ParsedUrl::ServiceHttp, "example.org", "/a%20b.zip",
         80},
        {"HTTP://Example.org:8080/x?q=1 2&r", true, ParsedUrl::ServiceHttp, "example.org",
         "/x?q=1%202&r", 8080},
        {"ftp://127.0.0.1/pub/file.iso", true, ParsedUrl::ServiceFtp, "127.0.0.1", "/pub/file.iso",
         21},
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

// The ring takes memory only as data arrives, and keeps the bytes in order across the wrap
// and each growth.
TEST(ByteRing, GrowsAsDataArrivesAndKeepsTheOrder) {
    ByteRing ring(1024 * 1024);
    EXPECT_EQ(ring.allocated(), 0u);
    EXPECT_EQ(ring.space(), 1024u * 1024u);
    std::deque<char> expected;
    std::string chunk;
    char next = 0;
    const size_t writes[] = {10, 5000, 20000, 1, 70000, 3, 250000, 9000};
    const size_t reads[] = {7, 6000, 1, 40000, 2, 100000, 0, 300000};
    for (size_t step = 0; step < std::size(writes); ++step) {
        chunk.clear();
        for (size_t i = 0; i < writes[step]; ++i) chunk.push_back(next++);
        ring.write(chunk.data(), chunk.size());
        expected.insert(expected.end(), chunk.begin(), chunk.end());
        std::string out(reads[step], '\0');
        const size_t got = ring.read(out.data(), out.size());
        ASSERT_EQ(got, std::min(reads[step], expected.size() + 0)) << step;
        for (size_t i = 0; i < got; ++i) {
            ASSERT_EQ(out[i], expected.front()) << step << " at " << i;
            expected.pop_front();
        }
        EXPECT_EQ(ring.size(), expected.size());
        EXPECT_LE(ring.allocated(), 1024u * 1024u);
    }
    // In place: the front's bytes up to the wrap, then the rest after it.
    ByteRing wrapped(100);
    std::string ninety(90, 'a'), forty(40, 'b');
    wrapped.write(ninety.data(), 90);
    wrapped.drop(80);
    wrapped.write(forty.data(), 40);  // 10 bytes up to the end of the 100 taken, 30 from the start
    const char* front = nullptr;
    ASSERT_EQ(wrapped.front(front, 1000), 20u);
    EXPECT_EQ(std::string(front, 20), std::string(10, 'a') + std::string(10, 'b'));
    EXPECT_EQ(wrapped.front(front, 5), 5u);
    wrapped.drop(20);
    ASSERT_EQ(wrapped.front(front, 1000), 30u);
    EXPECT_EQ(std::string(front, 30), std::string(30, 'b'));
    wrapped.drop(1000);
    EXPECT_EQ(wrapped.size(), 0u);
    EXPECT_EQ(wrapped.front(front, 1000), 0u);
    ByteRing small(1024 * 1024);
    small.write("0123456789", 10);
    EXPECT_LE(small.allocated(), 16u * 1024u);  // a small transfer holds a small block
}

// Filling in place: back() gives the free piece behind the data up to the memory's end or the
// front, commit() appends what was put there, and giving bytes back never moves that piece.
TEST(ByteRing, FillsInPlaceBehindTheDataAcrossTheWrap) {
    ByteRing ring(100);
    char* at = nullptr;
    EXPECT_EQ(ring.back(at, 1000), 0u);  // no memory taken yet
    ring.takeWhole();
    EXPECT_EQ(ring.allocated(), 100u);
    ASSERT_EQ(ring.back(at, 1000), 100u);
    std::memset(at, 'a', 70);
    ring.commit(70);
    ring.drop(60);  // 10 left at 60..69; the free piece runs 70..99, then 0..59
    char* before = nullptr;
    ASSERT_EQ(ring.back(before, 1000), 30u);
    ring.drop(10);  // empty now: the piece stays where it was
    ASSERT_EQ(ring.back(at, 1000), 30u);
    EXPECT_EQ(at, before);
    std::memset(at, 'b', 30);
    ring.commit(30);
    ASSERT_EQ(ring.back(at, 1000), 70u);  // from the start of the memory up to the front
    EXPECT_EQ(ring.back(at, 5), 5u);
    std::memset(at, 'c', 25);
    ring.commit(25);
    std::string out(100, '\0');
    ASSERT_EQ(ring.read(out.data(), out.size()), 55u);
    EXPECT_EQ(out.substr(0, 55), std::string(30, 'b') + std::string(25, 'c'));
    // Taking the whole capacity keeps the data, and a full ring has no free piece.
    ByteRing small(64 * 1024);
    small.write("0123456789", 10);
    small.takeWhole();
    EXPECT_EQ(small.allocated(), 64u * 1024u);
    EXPECT_EQ(small.size(), 10u);
    ASSERT_EQ(small.back(at, 1u << 20), 64u * 1024u - 10u);
    small.commit(64 * 1024 - 10);
    EXPECT_EQ(small.back(at, 1000), 0u);
    ASSERT_EQ(small.read(out.data(), 10), 10u);
    EXPECT_EQ(out.substr(0, 10), "0123456789");
}

namespace {

// A dialog of `owner` that sizes itself from its contents, as the download window does.
std::unique_ptr<QDialog> contentSizedDialog(QWidget* owner) {
    auto dialog = std::make_unique<QDialog>(owner);
    auto* layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QLabel(QStringLiteral("Some text that gives the dialog its width")));
    layout->addWidget(new QLabel(QStringLiteral("and a second line")));
    return dialog;
}

}  // namespace

TEST(DialogPlacement, PlacesADialogWhereShowingWouldCentreIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect owners[] = {
        QRect(area.center() - QPoint(300, 200), QSize(600, 400)),  // centred: no edge near
        QRect(area.right() - 150, area.bottom() - 100, 300, 200),  // half off right and bottom
        QRect(area.left() - 200, area.top() - 150, 300, 200),      // half off left and top
    };
    for (const QRect& geometry : owners) {
        SCOPED_TRACE(testing::Message() << geometry.x() << "," << geometry.y());
        QWidget owner;
        owner.setGeometry(geometry);
        owner.show();
        const auto byShowing = contentSizedDialog(&owner);
        byShowing->show();
        const auto placed = contentSizedDialog(&owner);
        DialogPlacement::centreOverOwner(placed.get());
        EXPECT_EQ(placed->pos(), byShowing->pos());
        EXPECT_EQ(placed->size(), byShowing->size());
        placed->show();
        EXPECT_EQ(placed->pos(), byShowing->pos());  // showing keeps the place
    }
}

TEST(SlicedDeleter, DeletesEveryObjectLaterInOrderAndSkipsTheGone) {
    std::vector<int> deleted;
    std::vector<QPointer<QObject>> objects;
    for (int i = 0; i < 5; ++i) {
        auto* object = new QObject;
        QObject::connect(object, &QObject::destroyed, [&deleted, i] { deleted.push_back(i); });
        objects.emplace_back(object);
        SlicedDeleter::deleteSoon(object);
    }
    delete objects[2].data();  // someone else was quicker
    EXPECT_EQ(deleted, std::vector<int>{2});
    ASSERT_TRUE(QTest::qWaitFor([&] { return deleted.size() == 5; }, 5000));
    EXPECT_EQ(deleted, (std::vector<int>{2, 0, 1, 3, 4}));
}
