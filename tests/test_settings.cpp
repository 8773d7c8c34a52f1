#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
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

TEST(SettingsLoader, ReadsEntriesInTableOrderKeepingTheEstablishedOrder) {
    MemoryProfile profile;
    SettingsLoader::load(profile);
    QStringList table;
    for (const Setting& row : SettingsTable::rows()) table << row.section + u'/' + row.entry;
    EXPECT_EQ(profile.reads, table);
    // The entries every profile has held keep their order, whatever is added between them.
    const QStringList established = {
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
        "Preferences/ConfirmScheduleAll"};
    QStringList kept = profile.reads;
    kept.removeIf([&](const QString& key) { return !established.contains(key); });
    EXPECT_EQ(kept, established);
}

// Every row written by its page with a value of its own comes back from loading into its own
// member: no two rows share an entry or a member.
TEST(SettingsTable, EveryRowLoadsWhatItsPageWrote) {
    AppSettings written;
    int n = 0;
    for (const Setting& row : SettingsTable::rows()) {
        ++n;
        if (row.intMember)
            written.*row.intMember = 100 + n;
        else
            written.*row.textMember = QStringLiteral("text %1").arg(n);
    }
    MemoryProfile profile;
    for (SettingPage page : {SettingPage::Downloads, SettingPage::Connection, SettingPage::Preferences})
        ASSERT_TRUE(SettingsTable::writePage(page, profile, written, written.m_strPassword));
    EXPECT_EQ(profile.writes.size(), SettingsTable::rows().size());
    EXPECT_EQ(profile.writes.removeDuplicates(), 0);
    EXPECT_EQ(SettingsLoader::load(profile), written);
}

TEST(SettingsTable, APageWritesItsSecretLastAndStopsAtARefusedWrite) {
    AppSettings values;
    values.m_strPassword = QStringLiteral("plain");
    MemoryProfile profile;
    ASSERT_TRUE(SettingsTable::writePage(SettingPage::Connection, profile, values, QStringLiteral("0312")));
    EXPECT_EQ(profile.writes.last(), QStringLiteral("Connection/Password"));
    EXPECT_EQ(profile.entries.value(QStringLiteral("Connection/Password")), QStringLiteral("0312"));
    MemoryProfile refusing;
    refusing.writesBeforeFailure = 2;
    EXPECT_FALSE(SettingsTable::writePage(SettingPage::Preferences, refusing, values));
    EXPECT_EQ(refusing.writes, QStringList({"Preferences/StayOnTop", "Preferences/MinimizeToTray"}));
}

namespace {

struct ReadmeRow {
    QString section, entry, shownDefault;
};

// The rows of the README's tables under the headings "### `[Section]`".
std::vector<ReadmeRow> readmeRows() {
    QFile file(QStringLiteral(FERRY_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<ReadmeRow> rows;
    QString section;
    const QRegularExpression heading(QStringLiteral("^### `\\[(\\w+)\\]`"));
    const QRegularExpression row(QStringLiteral("^\\| `(\\w+)` \\| ([^|]*) \\|"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("## "))) section.clear();
        if (const auto m = heading.match(line); m.hasMatch()) section = m.captured(1);
        if (const auto m = row.match(line); m.hasMatch() && !section.isEmpty())
            rows.push_back({section, m.captured(1), m.captured(2).trimmed()});
    }
    return rows;
}

// How the README shows a row's default.
bool shownAsDefault(const Setting& row, const QString& shown) {
    if (row.intMember && row.intDefault() == SettingsLoader::kProxyNeverChosen)
        return shown == QStringLiteral("missing");
    const QString value = SettingsTable::defaultText(row);
    if (!row.intMember && value == SettingsLoader::defaultDownloadDir())
        return shown.startsWith(QStringLiteral("your download folder"));
    if (value.isEmpty()) return shown == QStringLiteral("empty");
    return shown == u'`' + value + u'`';
}

}  // namespace

TEST(SettingsTable, ReadmeTablesListEveryRowWithItsDefault) {
    const std::vector<ReadmeRow> readme = readmeRows();
    const std::vector<Setting>& table = SettingsTable::rows();
    ASSERT_EQ(readme.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(readme[i].section, table[i].section) << i;
        EXPECT_EQ(readme[i].entry, table[i].entry) << i;
        EXPECT_TRUE(shownAsDefault(table[i], readme[i].shownDefault))
            << table[i].entry.toStdString() << ": " << readme[i].shownDefault.toStdString();
    }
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
