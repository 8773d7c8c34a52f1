#include <gtest/gtest.h>

#include <QApplication>

#include "app/AppSettings.h"
#include "app/AppSettingsStore.h"
#include "app/PasswordScrambler.h"
#include "app/SecretStore.h"
#include "gui/app/CDownloadApp.h"
#include "gui/frame/CMainFrame.h"
#include "gui/queue/CQueueView.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/PasswordRecordingWindowFactory.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/SilentSecretService.h"
#include "tests/support/WaitUntil.h"

namespace {

// A profile whose password rests in the keyring, with a login and stay-on-top.
void fill(MemoryProfile& profile) {
    profile.set(SettingsKeys::kConnection, SettingsKeys::kPassword,
                PasswordScrambler::ScramblePassword(QString()));
    profile.set(SettingsKeys::kConnection, SettingsKeys::kUseLogin, QStringLiteral("1"));
    profile.set(SettingsKeys::kPreferences, SettingsKeys::kStayOnTop, QStringLiteral("1"));
}

}  // namespace

// A binary of its own: the private bus must come before the process's first bus connection.
// A keyring that keeps its answer does not keep start-up waiting: the main window is there at
// once with every other setting in place. A download with a login waits for the keyring: it
// opens its window once the keyring has been given up on (with the empty password of a keyring
// that did not answer), and one still waiting at quit goes back into the queue and never opens.
// The Options command waits the same way.
TEST(SilentKeyring, StartUpDoesNotWaitForTheKeyringButDownloadsWithALoginDo) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
    SilentSecretService service;
    ASSERT_TRUE(service.isServing());
    const QString url = QStringLiteral("http://127.0.0.1:9/a.iso");
    {
        MemoryProfile profile;
        fill(profile);
        CDownloadApp app(profile);
        PasswordRecordingWindowFactory windows(app.settings());
        ScriptedAnswerer answerer;
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_TRUE(app.secrets()->reading());
        ASSERT_NE(app.mainFrame(), nullptr);
        EXPECT_EQ(app.settings().snapshot().m_bStayOnTop, 1);
        EXPECT_TRUE(waitUntil(
            [&] { return app.mainFrame()->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }));
        app.queueView()->StartDownloads({url}, {QString()});
        // Options shows and saves the password, so it waits too, and opens once.
        app.queueView()->OnOptions();
        app.queueView()->OnOptions();
        EXPECT_TRUE(windows.windows.empty());
        EXPECT_TRUE(answerer.dialogTitles.empty());
        EXPECT_GT(service.calls, 0);
        ASSERT_TRUE(waitUntil([&] { return !app.secrets()->reading(); }));
        EXPECT_TRUE(waitUntil([&] { return !answerer.dialogTitles.empty(); }));
        ASSERT_EQ(windows.counts(), std::vector<int>{1});
        EXPECT_EQ(windows.windows[0].urls, QStringList{url});
        EXPECT_EQ(windows.passwords, QStringList{QString()});
        EXPECT_TRUE(app.secrets()->entryUnknown());
        QApplication::processEvents();
        EXPECT_EQ(answerer.dialogTitles.size(), 1u);
    }
    MemoryProfile profile;
    fill(profile);
    CDownloadApp app(profile);
    PasswordRecordingWindowFactory windows(app.settings());
    ASSERT_TRUE(app.InitInstance({}));
    const int rowsBefore = app.queueView()->rowCount();
    app.queueView()->StartDownloads({url}, {QStringLiteral("waiting")});
    app.ShutDown();
    EXPECT_EQ(app.queueView()->rowCount(), rowsBefore + 1);
    ASSERT_TRUE(waitUntil([&] { return !app.secrets()->reading(); }));
    QApplication::processEvents();
    EXPECT_TRUE(windows.windows.empty());
}
