// The queue's bus interface, served by its own thread, against a Ferry in this process on a
// session bus of the test's own. Clients run on threads of their own with connections of their
// own, so the test's thread (the user-interface thread) can be kept busy meanwhile.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QFile>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/AutomationNames.h"
#include "app/CommandLine.h"
#include "app/StateFolder.h"
#include "gui/app/CDownloadApp.h"
#include "gui/queue/CQueueView.h"
#include "tests/support/InProcessFerry.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/QueueCall.h"
#include "tests/support/RecordingWindowFactory.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/WaitUntil.h"

namespace {

// A bus client on a thread and a connection of its own.
class Client {
public:
    explicit Client(std::function<void(QDBusConnection&)> work)
        : m_thread([this, work = std::move(work)] {
              const QString name = QStringLiteral("client-%1").arg(++s_clients);
              {
                  QDBusConnection bus =
                      QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
                  work(bus);
              }
              QDBusConnection::disconnectFromBus(name);
              m_done = true;
          }) {}
    ~Client() { m_thread.join(); }
    bool done() const { return m_done; }

private:
    static inline std::atomic<int> s_clients{0};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

int count(QDBusConnection& bus) {
    const QDBusMessage reply =
        bus.call(queueCall(QStringLiteral("RowCount"), {}), QDBus::Block, 10000);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toInt() : -1;
}

// Holds the calling thread without serving its events, until `released` or a generous limit.
bool holdUntil(const std::atomic<bool>& released) {
    using namespace std::chrono_literals;
    for (int i = 0; i < 1000 && !released; ++i) std::this_thread::sleep_for(10ms);
    return released;
}

class QueueBusTest : public InProcessFerry {
protected:
    QueueBusTest() {
        profile.set(QStringLiteral("Downloads"), QStringLiteral("PlaySound"), QStringLiteral("0"));
    }
    void SetUp() override {
        InProcessFerry::SetUp();
        if (HasFatalFailure()) return;
        // Qt DBus delivers the first calls once the event loop has turned, as it does at once
        // in the program.
        QCoreApplication::processEvents();
    }
};

}  // namespace

// While the user-interface thread serves nothing, the count and every refusal are answered;
// the adds wait for it, then land in the order they were sent, one insertion each, and a count
// asked after them includes them.
TEST_F(QueueBusTest, CountsAndRefusalsAnswerWhileTheInterfaceThreadIsBusy) {
    int insertions = 0;
    QObject::connect(app.queueView()->model(), &QAbstractItemModel::rowsInserted,
                     [&] { ++insertions; });
    std::atomic<bool> answeredWhileBusy{false};
    int before = -1;
    int after = -1;
    QDBusMessage refused;
    QList<QDBusMessage> addReplies;
    Client client([&](QDBusConnection& bus) {
        before = count(bus);
        QList<QDBusPendingCall> adds;
        for (const char* url : {"http://127.0.0.1/1", "http://127.0.0.1/2", "http://127.0.0.1/3"})
            adds << bus.asyncCall(
                queueCall(QStringLiteral("AddUrl"), {QString::fromLatin1(url), QString()}));
        adds << bus.asyncCall(
            queueCall(QStringLiteral("AddUrls"), {QStringList{QStringLiteral("http://127.0.0.1/4"),
                                                              QStringLiteral("http://127.0.0.1/5")},
                                                  QStringLiteral("batch")}));
        refused =
            bus.call(queueCall(QStringLiteral("AddUrl"), {QStringLiteral("no url"), QString()}),
                     QDBus::Block, 10000);
        answeredWhileBusy = true;
        after = count(bus);
        for (QDBusPendingCall& add : adds) {
            add.waitForFinished();
            addReplies << add.reply();
        }
    });
    ASSERT_TRUE(holdUntil(answeredWhileBusy)) << "no answer while the interface thread was busy";
    EXPECT_EQ(before, 0);
    EXPECT_EQ(refused.errorName(), AutomationNames::kInvalidUrlError);
    EXPECT_EQ(app.queueView()->rowCount(), 0) << "a row was added off the interface thread";

    ASSERT_TRUE(waitUntil([&] { return client.done(); }));
    EXPECT_EQ(after, 5);
    EXPECT_EQ(insertions, 4);
    ASSERT_EQ(addReplies.size(), 4);
    for (const QDBusMessage& reply : addReplies)
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
    EXPECT_EQ(
        addresses(),
        (QStringList{QStringLiteral("http://127.0.0.1/1"), QStringLiteral("http://127.0.0.1/2"),
                     QStringLiteral("http://127.0.0.1/3"), QStringLiteral("http://127.0.0.1/4"),
                     QStringLiteral("http://127.0.0.1/5")}));
    EXPECT_EQ(app.queueView()->model()->row(4).comment, QStringLiteral("batch"));
}

// Every refusal keeps its error name, whichever thread gives it, and adds nothing.
TEST_F(QueueBusTest, RefusedCallsKeepTheirErrorsAndAddNothing) {
    const QString tooLong = QStringLiteral("http://127.0.0.1/") + QString(64 * 1024, u'a');
    const struct {
        const char* method;
        QVariantList arguments;
        QString error;
    } cases[] = {
        {"AddUrl",
         {QStringLiteral("not an address"), QString()},
         AutomationNames::kInvalidUrlError},
        {"AddUrl", {tooLong, QString()}, AutomationNames::kInvalidUrlError},
        {"AddUrl",
         {QStringLiteral("http://127.0.0.1/c"), QString(64 * 1024 + 1, u'c')},
         AutomationNames::kInvalidUrlError},
        {"AddUrls",
         {QStringList{QStringLiteral("bad one")}, QString()},
         AutomationNames::kInvalidUrlError},
        {"DownloadUrls",
         {QStringList{QStringLiteral("http://127.0.0.1/d"), QStringLiteral("bad")}, QString()},
         AutomationNames::kInvalidUrlError},
        {"OpenQueueFile", {QStringLiteral("relative/queue.fq")}, AutomationNames::kCannotOpenError},
        {"OpenQueueFile",
         {QStringLiteral("/nonexistent/queue.fq")},
         AutomationNames::kCannotOpenError},
    };
    for (const auto& c : cases) {
        QDBusMessage reply;
        Client client([&](QDBusConnection& bus) {
            reply = bus.call(queueCall(QString::fromLatin1(c.method), c.arguments), QDBus::Block,
                             10000);
        });
        ASSERT_TRUE(waitUntil([&] { return client.done(); }));
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.method;
        EXPECT_EQ(reply.errorName(), c.error)
            << c.method << " " << qPrintable(reply.errorMessage());
    }
    EXPECT_EQ(app.queueView()->rowCount(), 0);
    EXPECT_TRUE(windows.windows.empty());
}

// Calls acknowledged or waiting when the program quits keep their rows in the saved queue
// (a download asked for is kept, not started); a call after that is never acknowledged.
TEST_F(QueueBusTest, QuittingKeepsTheWaitingCallsAndAcknowledgesNoLaterOne) {
    std::atomic<bool> sent{false};
    std::atomic<bool> shutDown{false};
    QList<QDBusMessage> replies;
    QDBusMessage late;
    Client client([&](QDBusConnection& bus) {
        QList<QDBusPendingCall> calls;
        calls << bus.asyncCall(queueCall(QStringLiteral("AddUrl"),
                                         {QStringLiteral("http://127.0.0.1/kept"), QString()}));
        calls << bus.asyncCall(
            queueCall(QStringLiteral("DownloadUrls"),
                      {QStringList{QStringLiteral("http://127.0.0.1/asked")}, QString()}));
        // Answered by the bus thread after it took the calls before.
        bus.call(queueCall(QStringLiteral("AddUrl"), {QStringLiteral("no url"), QString()}),
                 QDBus::Block, 10000);
        sent = true;
        for (QDBusPendingCall& call : calls) {
            call.waitForFinished();
            replies << call.reply();
        }
        if (!holdUntil(shutDown)) return;
        late = bus.call(queueCall(QStringLiteral("AddUrl"),
                                  {QStringLiteral("http://127.0.0.1/late"), QString()}),
                        QDBus::Block, 2000);
    });
    ASSERT_TRUE(holdUntil(sent));
    app.ShutDown();
    shutDown = true;
    ASSERT_TRUE(waitUntil([&] { return client.done(); }));

    ASSERT_EQ(replies.size(), 2);
    for (const QDBusMessage& reply : replies)
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
    EXPECT_EQ(addresses(), (QStringList{QStringLiteral("http://127.0.0.1/kept"),
                                        QStringLiteral("http://127.0.0.1/asked")}));
    EXPECT_TRUE(windows.windows.empty());
    QFile saved(StateFolder::queueFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("http://127.0.0.1/kept"));
    EXPECT_TRUE(text.contains("http://127.0.0.1/asked"));
    EXPECT_NE(late.type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(addresses().contains(QStringLiteral("http://127.0.0.1/late")));
}
