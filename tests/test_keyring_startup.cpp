#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "app/AppSettings.h"
#include "app/PasswordScrambler.h"
#include "gui/app/CDownloadApp.h"
#include "gui/frame/CMainFrame.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/SilentSecretService.h"
#include "tests/support/WaitUntil.h"

// A binary of its own: the private bus must come before the process's first bus connection.
// A keyring that keeps start-up waiting does so before any window or timer exists; once the
// wait is over the settings are all there when the first tick applies stay-on-top.
TEST(SilentKeyring, StartUpWaitsForTheKeyringBeforeAnyWindowExists) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
    SilentSecretService service;
    ASSERT_TRUE(service.isServing());

    MemoryProfile profile;
    profile.set(SettingsKeys::kConnection, SettingsKeys::kPassword,
                PasswordScrambler::ScramblePassword(QString()));
    profile.set(SettingsKeys::kPreferences, SettingsKeys::kStayOnTop, QStringLiteral("1"));
    CDownloadApp app(profile);
    bool looked = false;
    qsizetype windowsDuringTheWait = -1;
    QTimer::singleShot(300, [&] {
        looked = true;
        windowsDuringTheWait = QApplication::topLevelWidgets().size();
    });
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_GT(service.calls, 0);
    ASSERT_TRUE(looked) << "the keyring wait ran no events at all";
    EXPECT_EQ(windowsDuringTheWait, 0);
    EXPECT_EQ(app.settings().snapshot().m_bStayOnTop, 1);
    EXPECT_TRUE(waitUntil(
        [&] { return app.mainFrame()->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }));
}
