#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "app/AppSettingsStore.h"
#include "app/SettingsLoader.h"
#include "platform/IniProfile.h"
#include "tests/support/MemoryProfile.h"

using namespace SettingsKeys;

TEST(SettingsLoader, EmptyProfileGivesEveryDefault) {
    MemoryProfile profile;
    const AppSettings s = SettingsLoader::load(profile);
    EXPECT_EQ(s.m_bLogToFile, 0);
    EXPECT_EQ(s.m_strDownloadDir, SettingsLoader::defaultDownloadDir());
    EXPECT_TRUE(s.m_strDownloadDir.endsWith(u'/'));
    EXPECT_EQ(s.m_strLogFile, QString());
    EXPECT_EQ(s.m_nWindowLayout, 1);
    EXPECT_EQ(s.m_strSoundFile, QStringLiteral("done.wav"));
    EXPECT_EQ(s.m_bPlaySound, 1);
    EXPECT_EQ(s.m_nUseProxy, 0);
    EXPECT_EQ(s.m_nConnectTimeout, 60);
    EXPECT_EQ(s.m_nReceiveTimeout, 30);
    EXPECT_EQ(s.m_nFtpProxyPort, 0);
    EXPECT_EQ(s.m_strFtpProxy, QString());
    EXPECT_EQ(s.m_nHttpProxyPort, 0);
    EXPECT_EQ(s.m_strHttpProxy, QString());
    EXPECT_EQ(s.m_bUseLogin, 0);
    EXPECT_EQ(s.m_strPassword, QString());
    EXPECT_EQ(s.m_strUserName, QString());
    EXPECT_EQ(s.m_nMaxWindows, 999);
    EXPECT_EQ(s.m_nRetries, 999);
    EXPECT_EQ(s.m_bStayOnTop, 0);
    EXPECT_EQ(s.m_bMinimizeToTray, 0);
    EXPECT_EQ(s.m_bStartMinimized, 0);
    EXPECT_EQ(s.m_nExistingFile, 1);
    EXPECT_EQ(s.m_bIntakeSounds, 1);
    EXPECT_EQ(s.m_bSpareOption, 1);
    EXPECT_EQ(s.m_bAskCommentOnDrop, 0);
    EXPECT_EQ(s.m_bAskCommentOnPaste, 0);
    EXPECT_EQ(s.m_bConfirmClearAll, 1);
    EXPECT_EQ(s.m_bConfirmDownloadAll, 1);
    EXPECT_EQ(s.m_bConfirmScheduleAll, 1);
    EXPECT_EQ(s.m_bConfirmQuitRunning, 1);
}

TEST(SettingsLoader, ReadsEntriesInSectionOrder) {
    MemoryProfile profile;
    SettingsLoader::load(profile);
    const QStringList expected = {
        "Downloads/LogToFile", "Downloads/DownloadDir", "Downloads/LogFile",
        "Downloads/WindowLayout", "Downloads/PlaySound", "Downloads/SoundFile",
        "Connection/UseProxy", "Connection/ConnectTimeout", "Connection/ReceiveTimeout",
        "Connection/FtpProxyPort", "Connection/FtpProxy", "Connection/HttpProxyPort",
        "Connection/HttpProxy", "Connection/UseLogin", "Connection/UserName",
        "Connection/Password", "Connection/MaxWindows", "Connection/Retries",
        "Preferences/StayOnTop", "Preferences/MinimizeToTray", "Preferences/ExistingFile",
        "Preferences/StartMinimized", "Preferences/IntakeSounds", "Preferences/SpareOption",
        "Preferences/AskCommentOnPaste", "Preferences/AskCommentOnDrop",
        "Preferences/ConfirmClearAll", "Preferences/ConfirmDownloadAll",
        "Preferences/ConfirmScheduleAll", "Preferences/ConfirmQuitRunning"};
    EXPECT_EQ(profile.reads, expected);
}

TEST(SettingsLoader, ProxyChoiceNeverStoredAsksDiscoveryOnce) {
    struct Case {
        const char* stored;  // nullptr: no entry
        bool discoveryRuns;
        int expected;
    };
    const Case cases[] = {{nullptr, true, 7}, {"0", false, 0}, {"1", false, 1}, {"-1", true, 7}};
    for (const Case& c : cases) {
        MemoryProfile profile;
        if (c.stored) profile.set(kConnection, kUseProxy, QString::fromLatin1(c.stored));
        int calls = 0;
        SettingsLoadHooks hooks;
        hooks.discoverProxy = [&](AppSettings& s) {
            ++calls;
            EXPECT_EQ(s.m_nUseProxy, 0);  // discovery starts from "off"
            s.m_nUseProxy = 7;
        };
        EXPECT_EQ(SettingsLoader::load(profile, hooks).m_nUseProxy, c.expected) << c.stored;
        EXPECT_EQ(calls, c.discoveryRuns ? 1 : 0) << c.stored;
    }
    MemoryProfile unhooked;
    EXPECT_EQ(SettingsLoader::load(unhooked).m_nUseProxy, 0);
}

TEST(SettingsLoader, UnscramblesOnlyAStoredPassword) {
    int calls = 0;
    SettingsLoadHooks hooks;
    hooks.unscramblePassword = [&](const QString& stored) {
        ++calls;
        return stored + QStringLiteral("!");
    };
    MemoryProfile empty;
    EXPECT_EQ(SettingsLoader::load(empty, hooks).m_strPassword, QString());
    EXPECT_EQ(calls, 0);
    MemoryProfile stored;
    stored.set(kConnection, kPassword, QStringLiteral("0312"));
    EXPECT_EQ(SettingsLoader::load(stored, hooks).m_strPassword, QStringLiteral("0312!"));
    EXPECT_EQ(calls, 1);
}

TEST(IniProfile, StoredValuesComeBackFromAnOwnerOnlyFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ferry/ferry.conf"));
    {
        IniProfile profile(path);
        EXPECT_TRUE(profile.WriteProfileInt(kPreferences, kSpareOption, 0));
        EXPECT_TRUE(profile.WriteProfileInt(kConnection, kRetries, -3));
        EXPECT_TRUE(profile.WriteProfileString(kDownloads, kDownloadDir, QStringLiteral("/tmp/a b/ü;=x/")));
    }
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & others, 0);
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOwner);
    IniProfile profile(path);
    const AppSettings s = SettingsLoader::load(profile);
    EXPECT_EQ(s.m_bSpareOption, 0);
    EXPECT_EQ(s.m_nRetries, -3);
    EXPECT_EQ(s.m_strDownloadDir, QStringLiteral("/tmp/a b/ü;=x/"));
    EXPECT_EQ(s.m_nConnectTimeout, 60);
    EXPECT_TRUE(profile.HasEntry(kConnection, kRetries));
    EXPECT_FALSE(profile.HasEntry(kConnection, kUseProxy));
}

TEST(IniProfile, HandEditedTextInANumberReadsAsZero) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ferry.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Connection]\nRetries=abc\nMaxWindows=12\n");
    file.close();
    IniProfile profile(path);
    EXPECT_EQ(profile.GetProfileInt(kConnection, kRetries, 999), 0);
    EXPECT_EQ(profile.GetProfileInt(kConnection, kMaxWindows, 999), 12);
}

TEST(IniProfile, DefaultPathFollowsXdgConfigHome) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(IniProfile::defaultPath(), QStringLiteral("/somewhere/config/ferry/ferry.conf"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(IniProfile::defaultPath().endsWith(QStringLiteral("/.config/ferry/ferry.conf")));
    if (!saved.isEmpty()) qputenv("XDG_CONFIG_HOME", saved);
}

TEST(AppSettingsStore, ReadersNeverSeeAHalfReplacedText) {
    AppSettingsStore store;
    const QString a(200, u'a'), b(300, u'b');
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            store.update([&](AppSettings& s) { s.m_strDownloadDir = (i % 2) ? a : b; });
        stop = true;
    });
    while (!stop) {
        const QString seen = store.snapshot().m_strDownloadDir;
        ASSERT_TRUE(seen.isEmpty() || seen == a || seen == b);
    }
    writer.join();
}
