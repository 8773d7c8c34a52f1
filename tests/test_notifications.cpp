#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include "app/AppSettingsStore.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/queue/CQueueView.h"
#include "queue/TransferModel.h"
#include "res/AppStrings.h"
#include "res/EngineStrings.h"
#include "res/NotifyStrings.h"
#include "res/TransferStrings.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/NginxServer.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/RecordingFileManager.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/ScriptedAnswerer.h"

namespace {

// An upper limit in milliseconds: qWaitFor returns as soon as its condition holds, so a large
// value costs time just when something fails.
constexpr int kWaitMs = 30000;

// Filled by position in Notify, so the order of the fields must match the initialiser there.
struct Received {
    QString app;
    QString title;
    QString body;
    QStringList actions;
    QString desktopEntry;  // the hint that matches the notification to the launcher
};

// A notification server of the test's own, on its own connection to the private bus.
class TestNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // The connection name is process-wide and the destructor closes by that name, so one instance
    // may live at a time.
    explicit TestNotificationServer(bool actions)
        : m_bus(
              QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("server"))),
          m_actions(actions) {}
    // Removes the name from Qt's table; the connection closes when m_bus goes as well. That gives
    // up the service name on the shared bus, so the next test's server can claim it.
    ~TestNotificationServer() override {
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
    }

    // The object is registered before the service name, so a client that sees the name finds
    // something to call. The result is false if either step fails. ExportAllSlots puts the two
    // public slots on the bus, while start() and invoke() stay local.
    bool start() {
        return m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                    QDBusConnection::ExportAllSlots) &&
               m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    // Plays the user clicking a button: the signal names no receiver, so it goes to whoever
    // listens on the bus.
    void invoke(uint id, const QString& action) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        signal << id << action;
        m_bus.send(signal);
    }

    std::vector<Received> received;

public slots:
    QStringList GetCapabilities() {
        return m_actions ? QStringList{"body", "actions"} : QStringList{"body"};
    }
    // Qt derives the D-Bus signature from these parameter types, so changing one would stop
    // callers from matching the slot. The unnamed ones are not recorded; a call meant to replace
    // an earlier notification would still add an entry.
    uint Notify(const QString& app, uint, const QString&, const QString& title, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int) {
        received.push_back(
            {app, title, body, actions, hints.value(QStringLiteral("desktop-entry")).toString()});
        // Taken after the push, so ids start at 1 and id n belongs to received[n - 1]; zero is not
        // a valid id in the protocol.
        return uint(received.size());
    }

private:
    QDBusConnection m_bus;
    bool m_actions;
};

}  // namespace

class NotificationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bus = new PrivateSessionBus; }
    static void TearDownTestSuite() {
        delete bus;
        bus = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(bus->isRunning()) << bus->error().toStdString();
        // Notifications are switched on after the general test settings, so whatever those set for
        // the switch is overridden.
        store.update([this](AppSettings& s) {
            useEngineTestSettings(s, downloads.path());
            s.m_bNotifications = 1;
        });
    }

    // One window holding the URLs, run to its end.
    void runWindow(const QStringList& urls) {
        // The dialog is not deleted here: it has to delete itself when its run is over, and the
        // QPointer turning null is how the wait below notices the end.
        QPointer<CDownloadDlg> dlg = new CDownloadDlg(&view);
        for (const QString& url : urls) dlg->AddItem(url, QString());
        ASSERT_TRUE(dlg->CreateModeless());
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.isNull(); }, kWaitMs));
    }

    static PrivateSessionBus* bus;
    QTemporaryDir downloads;
    AppSettingsStore store;
    // Built from store, so it must stay declared after it.
    CQueueView view{store};
    ScriptedAnswerer answerer;
    RecordingSoundPlayer sounds;
    RecordingFileManager desktop;
    NginxServer nginx;
};

PrivateSessionBus* NotificationsTest::bus = nullptr;

TEST_F(NotificationsTest, OneNotificationPerWindowWithItsActions) {
    TestNotificationServer server(true);
    ASSERT_TRUE(server.start());
    QStringList urls;
    for (int i = 0; i < 10; ++i) {
        nginx.addFile(QStringLiteral("f%1.bin").arg(i), QByteArray(2000, 'f'));
        urls << nginx.url(QStringLiteral("/f%1.bin").arg(i));
    }
    runWindow(urls);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.received.empty(); }, kWaitMs));
    QTest::qWait(300);  // a second notification would have come by now
    ASSERT_EQ(server.received.size(), 1u);
    const Received& all = server.received[0];
    EXPECT_EQ(all.app, Strings::szAppTitle);
    EXPECT_EQ(all.title, Strings::szNotifyDoneMany);
    EXPECT_EQ(all.body, Strings::szNotifyDoneCount.arg(10));
    // Actions are a flat list of key and label pairs; the key is what comes back when the button
    // is clicked.
    EXPECT_EQ(all.actions, (QStringList{"show", Strings::szNotifyShow}));
    EXPECT_EQ(all.desktopEntry, QStringLiteral("org.ferry.Ferry"));

    // Showing the folder from the notification hands the first file to the file manager.
    server.invoke(1, QStringLiteral("show"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.calls.isEmpty(); }, kWaitMs));
    EXPECT_EQ(desktop.calls, QStringList{"show:" + downloads.filePath("f0.bin")});

    // f0.bin is already in the folder from the first run, so this copy is saved as 1_f0.bin, and
    // the body must give the saved name. With a single file there is also something to open, hence
    // the extra action.
    runWindow({nginx.url("/f0.bin")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.size() == 2; }, kWaitMs));
    EXPECT_EQ(server.received[1].title, Strings::szNotifyDoneOne);
    EXPECT_EQ(server.received[1].body, "1_f0.bin");
    EXPECT_EQ(server.received[1].actions,
              (QStringList{"open", Strings::szNotifyOpen, "show", Strings::szNotifyShow}));
}

TEST_F(NotificationsTest, AFailureSaysWhyAndTheSwitchSilencesThem) {
    TestNotificationServer server(false);
    ASSERT_TRUE(server.start());
    // Nothing was added under this name, so the web server answers 404.
    runWindow({nginx.url("/missing.bin")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.received.empty(); }, kWaitMs));
    EXPECT_EQ(server.received[0].title, Strings::szNotifyFailedOne);
    EXPECT_EQ(
        server.received[0].body,
        Strings::szNotifyFailure.arg("missing.bin", Strings::szErrorPageStatusFormat.arg(404)));
    EXPECT_TRUE(server.received[0].actions.isEmpty());

    // Changed while the server keeps running, so the next window must pick up the new value.
    store.update([](AppSettings& s) { s.m_bNotifications = 0; });
    nginx.addFile("quiet.bin", "q");
    runWindow({nginx.url("/quiet.bin")});
    // There is no event to wait for when nothing should come, so a fixed pause gives a stray
    // notification time to arrive; the count stays at the one from the failure.
    QTest::qWait(300);
    EXPECT_EQ(server.received.size(), 1u);
}

// Without boxes a dead link between good ones waits for nobody: the good files arrive, the
// dead one goes back with its reason and the server's words, and the desktop is told.
TEST_F(NotificationsTest, WithoutBoxesAFailureGoesBackAndTheWindowGoesOn) {
    TestNotificationServer server(false);
    ASSERT_TRUE(server.start());
    store.update([](AppSettings& s) { s.m_bShowErrorBoxes = 0; });
    TransferModel transfers;
    TransferModel::setCurrent(&transfers);
    nginx.addFile("first.bin", "first");
    nginx.addFile("last.bin", "last");
    runWindow({nginx.url("/first.bin"), nginx.url("/gone.bin"), nginx.url("/last.bin")});
    // Cleared before the first check that can leave the test early, so the global pointer does not
    // outlive the local model.
    TransferModel::setCurrent(nullptr);
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_TRUE(QFile::exists(downloads.filePath("first.bin")));
    EXPECT_TRUE(QFile::exists(downloads.filePath("last.bin")));
    const QString reason = Strings::szErrorPageStatusFormat.arg(404);
    // The two good files have left the queue, and the dead link alone is back in it.
    ASSERT_EQ(view.rowCount(), 1);
    EXPECT_EQ(view.model()->text(0, CQueueView::ColumnUrl), nginx.url("/gone.bin"));
    EXPECT_EQ(view.model()->text(0, CQueueView::ColumnInfo), reason);
    ASSERT_EQ(transfers.rowCount(), 3);
    // Row 1 is the second URL, the dead one, as the transfers keep the order in which they were
    // added.
    const QModelIndex state = transfers.index(1, TransferModel::ColumnState);
    EXPECT_EQ(transfers.data(state, Qt::DisplayRole), Strings::szStateFailedWith.arg(reason));
    EXPECT_TRUE(transfers.data(state, Qt::ToolTipRole).toString().contains("404 Not Found"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.received.empty(); }, kWaitMs));
    EXPECT_EQ(server.received[0].title, Strings::szNotifyFailedOne);
    // Checks that the failure is named, and leaves open what else the body says about the run.
    EXPECT_TRUE(server.received[0].body.contains(Strings::szNotifyFailure.arg("gone.bin", reason)))
        << qPrintable(server.received[0].body);
}

// No service owns the notification name here, so the window must still close in time, play its
// sound and leave the queue empty.
TEST_F(NotificationsTest, WithoutANotificationServerTheRunEndsAsUsual) {
    nginx.addFile("alone.bin", "alone");
    runWindow({nginx.url("/alone.bin")});
    EXPECT_EQ(sounds.played, QStringList{Strings::szDoneSound});
    EXPECT_EQ(view.rowCount(), 0);
}

#include "test_notifications.moc"
