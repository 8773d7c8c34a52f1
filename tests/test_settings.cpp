/*
 * Checks how settings travel between a profile and AppSettings. SettingsTable::rows() is the
 * centre: the loader reads the profile row by row in its order, each page writes its own rows, and
 * the README has to list the same rows with the same defaults. Loading and page writes are tried
 * on a MemoryProfile, which records the entries read and written. The IniProfile tests work on
 * real files in a temporary folder, and usually open a second IniProfile on the same path, so that
 * the values compared have been through the file. The last test shares one AppSettingsStore
 * between two threads.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <thread>

#include "app/AppSettingsStore.h"
#include "app/SettingsLoader.h"
#include "platform/IniProfile.h"
#include "res/AppStrings.h"
#include "res/QueueStrings.h"
#include "tests/fuzz/IniRoundTrip.h"
#include "tests/support/FileAccessAsOtherUser.h"
#include "tests/support/MemoryProfile.h"

using namespace SettingsKeys;

// Pins the value each member takes when its entry is missing. These literals are written out here
// instead of being taken from the table, so a default changed by mistake in the table fails this
// test. A default changed on purpose has to be changed here and in the README too.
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
    // No hook is passed to load(), so nothing is asked for a proxy. A choice that was never stored
    // then ends as 0, and the special value for "never chosen" does not reach the caller.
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
    EXPECT_EQ(s.m_nPauseAfterUrl, 2000);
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
    EXPECT_EQ(s.m_bUseServerFileName, 1);
}

TEST(SettingsLoader, ReadsEntriesInTableOrderKeepingTheEstablishedOrder) {
    MemoryProfile profile;
    SettingsLoader::load(profile);
    QStringList table;
    // Builds the same "Section/Entry" form in which MemoryProfile records a read, for example
    // "Downloads/LogToFile". The lists are compared whole, so an entry read twice, skipped or read
    // out of turn fails.
    for (const Setting& row : SettingsTable::rows()) table << row.section + u'/' + row.entry;
    EXPECT_EQ(profile.reads, table);
    // The entries every profile has held keep their order, whatever is added between them.
    const QStringList established = {"Downloads/LogToFile",
                                     "Downloads/DownloadDir",
                                     "Downloads/LogFile",
                                     "Downloads/WindowLayout",
                                     "Downloads/PlaySound",
                                     "Downloads/SoundFile",
                                     "Connection/UseProxy",
                                     "Connection/ConnectTimeout",
                                     "Connection/ReceiveTimeout",
                                     "Connection/FtpProxyPort",
                                     "Connection/FtpProxy",
                                     "Connection/HttpProxyPort",
                                     "Connection/HttpProxy",
                                     "Connection/UseLogin",
                                     "Connection/UserName",
                                     "Connection/Password",
                                     "Connection/MaxWindows",
                                     "Connection/Retries",
                                     "Preferences/StayOnTop",
                                     "Preferences/MinimizeToTray",
                                     "Preferences/ExistingFile",
                                     "Preferences/StartMinimized",
                                     "Preferences/IntakeSounds",
                                     "Preferences/SpareOption",
                                     "Preferences/AskCommentOnPaste",
                                     "Preferences/AskCommentOnDrop",
                                     "Preferences/ConfirmClearAll",
                                     "Preferences/ConfirmDownloadAll",
                                     "Preferences/ConfirmScheduleAll",
                                     "Preferences/Notifications"};
    // Reads of entries that are not in the list above are dropped before comparing. A new row may
    // therefore stand anywhere in the table without a change here, while an established row that
    // is moved, renamed or removed makes the lists differ.
    QStringList kept = profile.reads;
    kept.removeIf([&](const QString& key) { return !established.contains(key); });
    EXPECT_EQ(kept, established);
}

// Every row written by its page with a value of its own comes back from loading into its own
// member: no two rows share an entry or a member.
TEST(SettingsTable, EveryRowLoadsWhatItsPageWrote) {
    // Each row gets a value made from its position: the third row holds 103 if it is a number and
    // "text 3" if it is text. If two rows shared a member, the later would overwrite the earlier,
    // and two entries would be written with one value. The values also keep clear of the proxy
    // choice that would start discovery.
    AppSettings written;
    int n = 0;
    for (const Setting& row : SettingsTable::rows()) {
        ++n;
        // A row points either to an int member or to a text member of AppSettings, and a null
        // intMember marks the text rows.
        if (row.intMember)
            written.*row.intMember = 100 + n;
        else
            written.*row.textMember = QStringLiteral("text %1").arg(n);
    }
    MemoryProfile profile;
    // The three pages together must cover the table. A row whose page is not in this list would
    // not be written, and the count below would fall short.
    for (SettingPage page :
         {SettingPage::Downloads, SettingPage::Connection, SettingPage::Preferences})
        ASSERT_TRUE(SettingsTable::writePage(page, profile, written, written.m_strPassword));
    // The size has to be compared first, because removeDuplicates() shortens the list in place. It
    // returns how many entries it took out, so 0 means that no entry was written twice.
    EXPECT_EQ(profile.writes.size(), SettingsTable::rows().size());
    EXPECT_EQ(profile.writes.removeDuplicates(), 0);
    // Loading runs without the unscramble hook, so the password comes back as the very text that
    // was written and the whole struct can be compared.
    EXPECT_EQ(SettingsLoader::load(profile), written);
}

// The secret is handed to writePage() apart from the settings, and it is this text that is stored:
// the profile ends up with "0312", not with the "plain" held in m_strPassword.
TEST(SettingsTable, APageWritesItsSecretLastAndStopsAtARefusedWrite) {
    AppSettings values;
    values.m_strPassword = QStringLiteral("plain");
    MemoryProfile profile;
    ASSERT_TRUE(
        SettingsTable::writePage(SettingPage::Connection, profile, values, QStringLiteral("0312")));
    EXPECT_EQ(profile.writes.last(), QStringLiteral("Connection/Password"));
    EXPECT_EQ(profile.entries.value(QStringLiteral("Connection/Password")), QStringLiteral("0312"));
    // With two writes allowed, the page of Preferences gets its first two rows in and then fails.
    // It returns false, and the record holds just those two, in table order. Rows written before
    // the refusal are not taken back by writePage() itself; IniProfile has beginWrites() and
    // commitWrites() for storing a group as a whole.
    MemoryProfile refusing;
    refusing.writesBeforeFailure = 2;
    EXPECT_FALSE(SettingsTable::writePage(SettingPage::Preferences, refusing, values));
    EXPECT_EQ(refusing.writes,
              QStringList({"Preferences/StayOnTop", "Preferences/MinimizeToTray"}));
}

namespace {

// One table line of the README: the section of the heading above it, the entry name without its
// backquotes, and the text of the default column as it stands there, backquotes included.
struct ReadmeRow {
    QString section, entry, shownDefault;
};

// The rows of the README's tables under the headings "### `[Section]`".
std::vector<ReadmeRow> readmeRows() {
    QFile file(QStringLiteral(FERRY_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<ReadmeRow> rows;
    QString section;
    // Takes "Connection" from a heading "### `[Connection]`". The row pattern takes the entry and
    // the second column from a line such as "| `Retries` | `999` |". The title line and the rule
    // line of a table have no backquoted first cell, so they do not match.
    const QRegularExpression heading(QStringLiteral("^### `\\[(\\w+)\\]`"));
    const QRegularExpression row(QStringLiteral("^\\| `(\\w+)` \\| ([^|]*) \\|"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // A heading of the second level ends the section, so later tables on other subjects are
        // not taken for settings. A "### " heading does not begin with "## ", because its third
        // character is another "#", and so does not clear the section here.
        if (line.startsWith(QStringLiteral("## "))) section.clear();
        if (const auto m = heading.match(line); m.hasMatch()) section = m.captured(1);
        if (const auto m = row.match(line); m.hasMatch() && !section.isEmpty())
            rows.push_back({section, m.captured(1), m.captured(2).trimmed()});
    }
    return rows;
}

// How the README shows a row's default.
bool shownAsDefault(const Setting& row, const QString& shown) {
    // The proxy's default is a marker and no value a user would enter, so the README shows the
    // word "missing" for it. This must be asked before the general case, which would expect the
    // bare number in backquotes.
    if (row.intMember && row.intDefault() == SettingsLoader::kProxyNeverChosen)
        return shown == QStringLiteral("missing");
    const QString value = row.intMember ? QString::number(row.intDefault()) : row.textDefault();
    // The default download folder depends on the user's system, so the README can only describe
    // it. Any text that begins with these words is accepted. The other defaults must match
    // exactly: 60 is shown as `60`, and an empty text as the word empty without backquotes.
    if (!row.intMember && value == SettingsLoader::defaultDownloadDir())
        return shown.startsWith(QStringLiteral("your download folder"));
    if (value.isEmpty()) return shown == QStringLiteral("empty");
    return shown == u'`' + value + u'`';
}

}  // namespace

TEST(SettingsTable, ReadmeTablesListEveryRowWithItsDefault) {
    const std::vector<ReadmeRow> readme = readmeRows();
    const std::vector<Setting>& table = SettingsTable::rows();
    // The sizes are asserted before the loop because it indexes both lists with one i. A README
    // with fewer rows would otherwise be read past its end.
    ASSERT_EQ(readme.size(), table.size());
    // The README must keep the order of the table as well as its contents, since row i is compared
    // with row i. A row added to the table needs its line at the same place in the README.
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(readme[i].section, table[i].section) << i;
        EXPECT_EQ(readme[i].entry, table[i].entry) << i;
        EXPECT_TRUE(shownAsDefault(table[i], readme[i].shownDefault))
            << table[i].entry.toStdString() << ": " << readme[i].shownDefault.toStdString();
    }
}

// The hook is called when the entry is missing or holds -1, and whatever it puts into the settings
// is the result, here 7. A stored 0 or 1 is the user's choice and stays as it is without a call.
// Counting the calls shows that one load asks once at the most.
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
    // Without a hook a missing choice is simply "off".
    MemoryProfile unhooked;
    EXPECT_EQ(SettingsLoader::load(unhooked).m_nUseProxy, 0);
}

// The fake hook adds "!" to its input, so "0312" must come out as "0312!": once through the hook,
// not twice and not past it. With no stored password the hook is not called at all, so it need not
// cope with a missing one.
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
    // The folder "ferry" does not exist yet, so the first write has to create it along with the
    // file.
    const QString path = dir.filePath(QStringLiteral("ferry/ferry.conf"));
    {
        // This profile is gone before the file is looked at and opened again. The values below can
        // then come only from what was written to the disk.
        IniProfile profile(path);
        EXPECT_TRUE(profile.WriteProfileInt(kPreferences, kSpareOption, 0));
        EXPECT_TRUE(profile.WriteProfileInt(kConnection, kRetries, -3));
        EXPECT_TRUE(
            profile.WriteProfileString(kDownloads, kDownloadDir, QStringLiteral("/tmp/a b/ü;=x/")));
    }
    // Every right of the group and of others. The test asks that none of them is set, because the
    // file may hold the user's password.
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
    // Loading fills a missing entry with its default in AppSettings only. It does not write the
    // entry into the profile, so a proxy that was never chosen still counts as never chosen at the
    // next start.
    EXPECT_FALSE(profile.HasEntry(kConnection, kUseProxy));
}

// The default, 999 here, stands in for a missing entry only. An entry that is there but holds no
// number gives 0, as "abc" does. A number is read up to what follows it, so "5 ; five" gives 5,
// and quotes around it are taken off first, so "7" in quotes gives 7.
TEST(IniProfile, HandEditedTextInANumberReadsAsZero) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ferry.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "[Connection]\nRetries=abc\nMaxWindows=12\nConnectTimeout = 5 ; "
        "five\nReceiveTimeout=\"7\"\n");
    file.close();
    IniProfile profile(path);
    EXPECT_EQ(profile.GetProfileInt(kConnection, kRetries, 999), 0);
    EXPECT_EQ(profile.GetProfileInt(kConnection, kMaxWindows, 999), 12);
    EXPECT_EQ(profile.GetProfileInt(kConnection, kConnectTimeout, 999), 5);  // a comment after it
    EXPECT_EQ(profile.GetProfileInt(kConnection, kReceiveTimeout, 999), 7);
}

// Values a profile must give back exactly as written, through the file and a fresh read.
TEST(IniProfile, EveryValueReadsBackByteForByte) {
    // Each text is one that a plain "key=value" line would damage: separators, comment signs,
    // quotes, blanks at the ends, line breaks, a null character. "\\x41" is a backslash followed
    // by x41 and must not come back as "A". The literal with the null character is split before
    // its "f" because a hexadecimal escape in C++ takes every hexadecimal digit after it, and
    // "\x01f" would be a single character.
    const QString values[] = {
        QStringLiteral("/home/u/a,b/"), QStringLiteral("a;b"), QStringLiteral("#start"),
        QStringLiteral("mid # hash"), QStringLiteral("  two leading"), QStringLiteral("trailing  "),
        QStringLiteral(" "), QStringLiteral("\"quoted\""), QStringLiteral("a\"b"),
        QStringLiteral("back\\slash\\"), QStringLiteral("\\x41 \\n"),
        QStringLiteral("grüße €, 日本"), QString(), QStringLiteral("@at"), QStringLiteral("@@two"),
        QStringLiteral("key=value"), QStringLiteral("[section]"),
        QStringLiteral("line\nbreak\r\ttab"),
        QString(QChar(0)) + QStringLiteral("nul\x01"
                                           "f"),
        QStringLiteral(";"), QStringLiteral(","), QStringLiteral("\""),
        // Unicode white space at either end, which reading trims.
        QString(QChar(0xa0)) + QStringLiteral("no-break"),
        QStringLiteral("en quad") + QChar(0x2000),
        QString(QChar(0x3000)) + QStringLiteral("ideographic") + QChar(0x3000),
        QString(QChar(0x2028)) + QChar(0x85) + QChar(0x1680), QStringLiteral("ends]"),
        QString(QChar(0xfeff)) + QStringLiteral("bom"),
        // Halves of surrogate pairs, which UTF-8 cannot carry as they are.
        QString(QChar(0xd800)) + QStringLiteral("x") + QChar(0xdc00),
        QStringLiteral("pair ") + QString::fromUcs4(U"\U0001F600")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ferry.conf"));
    {
        IniProfile profile(path);
        // All the values go out as one group, so the results of the single writes are not looked
        // at. commitWrites() tells whether the group was stored, and writeError() why not.
        profile.beginWrites();
        int i = 0;
        for (const QString& v : values)
            profile.WriteProfileString(kDownloads, QString::number(i++), v);
        ASSERT_TRUE(profile.commitWrites()) << profile.writeError().toStdString();
    }
    IniProfile profile(path);
    int i = 0;
    for (const QString& v : values) {
        // The default "<missing>" separates an entry that was lost from one that was stored empty.
        // The list contains an empty text, for which an empty default would hide the loss.
        const QString read =
            profile.GetProfileString(kDownloads, QString::number(i++), QStringLiteral("<missing>"));
        EXPECT_EQ(read, v) << i << " " << read.toStdString();
    }
    // The setting the user sees: the download folder, through the loader.
    ASSERT_TRUE(profile.WriteProfileString(kDownloads, kDownloadDir, values[0]));
    IniProfile again(path);
    EXPECT_EQ(SettingsLoader::load(again).m_strDownloadDir, values[0]);
}

// Section and entry names: those a line holds read back with their values, the others are
// refused with the reason and change nothing.
TEST(IniProfile, NamesReadBackOrAreRefused) {
    // The first six names must be held, even with brackets, an equals sign in no name, an empty
    // section or a byte order mark. A name is refused when its line would be read as something
    // else: "a=b" would end the entry name at "a", ";comment" would be a comment, and white space
    // at an end would be trimmed away. Half a surrogate pair has no form in UTF-8.
    const struct {
        QString section;
        QString entry;
        bool held;
    } cases[] = {
        {QString(), QStringLiteral("top"), true},
        {QStringLiteral("a]b"), QStringLiteral("e"), true},
        {QStringLiteral("[x]"), QStringLiteral("[x"), true},
        {QStringLiteral("S"), QStringLiteral("[y]"), true},
        {QStringLiteral("Grüße 日本"), QStringLiteral("ключ"), true},
        {QStringLiteral("S"), QString(QChar(0xfeff)) + QStringLiteral("bom"), true},
        {QStringLiteral(" "), QStringLiteral("e"), false},
        {QStringLiteral("S") + QChar(0xa0), QStringLiteral("e"), false},
        {QStringLiteral("line\nbreak"), QStringLiteral("e"), false},
        {QStringLiteral("S"), QString(), false},
        {QStringLiteral("S"), QStringLiteral("a=b"), false},
        {QStringLiteral("S"), QStringLiteral(";comment"), false},
        {QStringLiteral("S"), QStringLiteral("#comment"), false},
        {QStringLiteral("S"), QStringLiteral(" e"), false},
        {QStringLiteral("S"), QStringLiteral("e") + QChar(0x3000), false},
        {QStringLiteral("S"), QString(QChar(0xd800)), false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ferry.conf"));
    int n = 0;
    {
        IniProfile profile(path);
        for (const auto& c : cases) {
            // The value ends in "]" on purpose. With the entry "[x" the plain line would be
            // "[x=v2]", which begins and ends like a section heading, and the profile still has to
            // read it back as an entry. The counter runs on over refused names too, so the second
            // loop arrives at the same number for each case.
            const bool written =
                profile.WriteProfileString(c.section, c.entry, QStringLiteral("v%1]").arg(n++));
            EXPECT_EQ(written, c.held) << c.section.toStdString() << "/" << c.entry.toStdString();
            if (!c.held) {
                EXPECT_FALSE(profile.writeError().isEmpty());
            }
        }
    }
    IniProfile profile(path);
    n = 0;
    for (const auto& c : cases) {
        // A refused name must not have left an entry behind, so reading it gives the default "-".
        const QString expected = c.held ? QStringLiteral("v%1]").arg(n) : QStringLiteral("-");
        ++n;
        EXPECT_EQ(profile.GetProfileString(c.section, c.entry, QStringLiteral("-")), expected)
            << c.section.toStdString() << "/" << c.entry.toStdString();
    }
}

// The fuzz target's seeds, replayed in every build: each reads, writes and reads back alike.
TEST(IniProfile, TheRoundTripSeedsHold) {
    const QDir seeds(QStringLiteral(FERRY_INI_SEEDS_DIR));
    const QStringList names = seeds.entryList(QDir::Files);
    // Without this check a wrong or empty folder would let the test pass with nothing replayed.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile seed(seeds.filePath(name));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray bytes = seed.readAll();
        EXPECT_TRUE(IniRoundTrip::fileHolds(bytes)) << qPrintable(name);
        EXPECT_TRUE(IniRoundTrip::tableHolds(bytes)) << qPrintable(name);
    }
}

// Files written by earlier versions and by hand read as they were meant.
TEST(IniProfile, ReadsEarlierAndHandEditedFiles) {
    // The text after "k=" as it stands in the file, and the value it must give. In "\\x41B" the
    // escape takes all three digits, so the result is the one character U+041B and not "A"
    // followed by "B".
    struct Case {
        const char* line;  // after "[S]\nk="
        QString value;
    };
    const Case cases[] = {
        {"/home/u/a,b/", QStringLiteral("/home/u/a,b/")},  // a comma is no list
        {"/x;y", QStringLiteral("/x;y")},                  // nor a semicolon a comment
        {"a # c", QStringLiteral("a # c")},
        {"\"a,b\"", QStringLiteral("a,b")},  // quoted, as earlier versions wrote
        {"\" lead\"", QStringLiteral(" lead")},
        {"  sp  ", QStringLiteral("sp")},  // blanks around a value are no part of it
        {"q\\\"uo\\\"te", QStringLiteral("q\"uo\"te")},
        {"back\\\\slash", QStringLiteral("back\\slash")},
        {"tab\\there", QStringLiteral("tab\there")},
        {"@@at", QStringLiteral("@at")},
        {"\"\"", QString()},
        {"", QString()},
        {"ünï €", QStringLiteral("ünï €")},
        {"x=y", QStringLiteral("x=y")},
        {"\\x41B", QStringLiteral("\u041B")},
        {"v\r", QStringLiteral("v")},  // a line ended by CR LF
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("hand.conf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Two comment lines stand before the section, and a second section repeats the entry name.
        // A reader that ignored sections and let the last entry win would give "other" for every
        // case.
        file.write(QByteArray("; a comment\n# another\n[S]\nk=") + c.line + "\n[T]\nk=other\n");
        file.close();
        IniProfile profile(path);
        EXPECT_EQ(profile.GetProfileString(QStringLiteral("S"), QStringLiteral("k"),
                                           QStringLiteral("<missing>")),
                  c.value)
            << c.line;
    }
}

// A file of many entries and sections is read in one pass (a search per line would take
// minutes here).
constexpr int kCount = 300000;
// The file has 300000 entries in one section, then 300000 sections of one entry each. The names
// "k299999" and "s299999" are the last of each kind and are spelled out, so they must change along
// with kCount.
TEST(IniProfile, AHugeHandMadeFileIsReadWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ferry.conf"));
    QByteArray text = "[Big]\n";
    for (int i = 0; i < kCount; ++i)
        text += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    for (int i = 0; i < kCount; ++i)
        text += "[s" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    IniProfile profile(path);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Big"), QStringLiteral("k299999"), -1),
              kCount - 1);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("s299999"), QStringLiteral("k"), -1),
              kCount - 1);
    // One write stores the file anew, and a fresh profile must still find an entry that the write
    // did not touch.
    ASSERT_TRUE(profile.WriteProfileInt(kConnection, kRetries, 4));
    EXPECT_EQ(IniProfile(path).GetProfileInt(QStringLiteral("s5"), QStringLiteral("k"), -1), 5);
}

TEST(IniProfile, AGroupOfWritesIsStoredOnceOrNotAtAll) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile(blocker).open(QIODevice::WriteOnly);
    // A folder cannot be made beneath a regular file, so storing fails with ENOTDIR whatever
    // rights the test runs with.
    IniProfile profile(blocker + QStringLiteral("/ferry/ferry.conf"));  // under a file
    profile.beginWrites();
    // Inside a group a write is only noted and returns true. The failure shows at commitWrites(),
    // so a caller must look at that result and not only at those of the single writes.
    EXPECT_TRUE(profile.WriteProfileInt(kConnection, kRetries, 5));
    EXPECT_FALSE(profile.commitWrites());
    EXPECT_TRUE(profile.writeError().contains(blocker)) << profile.writeError().toStdString();
    EXPECT_TRUE(profile.writeError().contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))));
    EXPECT_FALSE(profile.HasEntry(kConnection, kRetries));  // the profile holds what it held
    // Outside a group the write is stored at once, so this time the call itself returns false, and
    // again the value is not kept in memory.
    EXPECT_FALSE(profile.WriteProfileInt(kConnection, kRetries, 6));
    EXPECT_FALSE(profile.HasEntry(kConnection, kRetries));
}

namespace {

constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// The file's permission bits as the system keeps them.
unsigned modeOf(const QString& path) {
    // The mask keeps the permission bits and drops the file type. When stat() fails the result is
    // 0xffff, which lies above 07777 and so equals no real mode, not even 0.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xffffu;
}

// A file that cannot be opened gives a text of its own, so it is not mistaken for an empty one
// when contents are compared.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The rights are set after the bytes are written, so a file can be made that its owner may not
// write or even read. A failed ASSERT_TRUE here leaves this function only; the calling test goes
// on with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions rights) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(QFile::setPermissions(path, rights));
}

}  // namespace

TEST(IniProfile, CreatesAnOwnerOnlyFolderAndFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/ferry/ferry.conf"));
    IniProfile profile(path);
    // A profile that does not exist yet is the normal first start and gives no warning.
    EXPECT_EQ(profile.loadWarning(), QString());
    ASSERT_TRUE(profile.WriteProfileInt(kConnection, kRetries, 1));
    EXPECT_EQ(QFile::permissions(path) & kOthers, 0);
    EXPECT_EQ(QFile::permissions(dir.filePath(QStringLiteral("config/ferry"))) & kOthers, 0);
}

TEST(IniProfile, AnExistingFileKeepsItsRights) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ferry.conf"));
    // Mode 0640: the group may read. The profile warns of that when it loads the file, but a later
    // write leaves the rights as the user set them.
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    writeFile(path, "[Connection]\nRetries=3\n", shared);
    IniProfile profile(path);
    EXPECT_EQ(profile.loadWarning(), Strings::szProfileExposed.arg(path));
    ASSERT_TRUE(profile.WriteProfileInt(kConnection, kRetries, 4));
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(IniProfile(path).GetProfileInt(kConnection, kRetries, 0), 4);

    // A read-only profile is the user's choice: it stays as it is, and the write says why.
    writeFile(path, "[Connection]\nRetries=3\n", QFileDevice::ReadOwner);
    // Mode 0400 gives others nothing, so loading has nothing to warn of; only the write is
    // refused, with its own message. Contents and mode are compared afterwards, as a file put in
    // place of the old one would change at least one of them.
    IniProfile readOnly(path);
    EXPECT_EQ(readOnly.loadWarning(), QString());
    EXPECT_FALSE(readOnly.WriteProfileInt(kConnection, kRetries, 5));
    EXPECT_EQ(readOnly.writeError(), Strings::szProfileReadOnly.arg(path));
    EXPECT_EQ(contents(path), "[Connection]\nRetries=3\n");
    EXPECT_EQ(modeOf(path), 0400u);
}

TEST(IniProfile, AFileThatCannotBeReadIsReportedAndNeverWrittenOver) {
    QTemporaryDir dir;
    // Another user could write into the folder, so only the refusal keeps the file.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    const QString path = dir.filePath(QStringLiteral("ferry.conf"));
    const QByteArray mine = "[Connection]\nRetries=3\n";
    writeFile(path, mine, QFileDevice::Permissions());
    const QString reason = QString::fromLocal8Bit(std::strerror(EACCES));
    {
        // The helper lives for this block alone. The file has mode 0, so reading its bytes back
        // below has to wait until file access is the test's own again.
        FileAccessAsOtherUser otherUser;
        IniProfile profile(path);
        EXPECT_EQ(profile.loadWarning(), Strings::szProfileUnreadable.arg(path, reason));
        // The profile could not be read, so each entry counts as missing and gives its default.
        // Writing from that state would replace the user's file with little more than the new
        // entry, which is why the write is refused.
        EXPECT_EQ(profile.GetProfileInt(kConnection, kRetries, 999), 999);
        EXPECT_FALSE(profile.WriteProfileInt(kConnection, kRetries, 5));
        EXPECT_EQ(profile.writeError(), Strings::szProfileNotReadSoNotWritten.arg(path, reason));
    }
    EXPECT_EQ(contents(path), mine);
    EXPECT_EQ(modeOf(path), 0u);

    // Neither a folder nor a FIFO in the profile's place is read, waited on or replaced.
    const QString folder = dir.filePath(QStringLiteral("folder.conf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString fifo = dir.filePath(QStringLiteral("fifo.conf"));
    // Opening a FIFO for reading normally blocks until something opens it for writing. A profile
    // that opened the path before looking at its type would hang the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        QString reason;
    } odd[] = {{folder, Strings::szIsAFolder}, {fifo, Strings::szNotARegularFile}};
    for (const auto& c : odd) {
        IniProfile profile(c.path);
        EXPECT_EQ(profile.loadWarning(), Strings::szProfileUnreadable.arg(c.path, c.reason));
        EXPECT_FALSE(profile.WriteProfileInt(kConnection, kRetries, 5));
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// The variable belongs to the whole process, so its former value is put back for the tests that
// follow. With the variable unset, the path falls back to ".config" in the home folder.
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
    // The two texts differ in length as well as in every character, so a mixture of both equals
    // neither.
    const QString a(200, u'a'), b(300, u'b');
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            store.update([&](AppSettings& s) { s.m_strDownloadDir = (i % 2) ? a : b; });
        stop = true;
    });
    // Reads go on for as long as the writer runs. An empty text is accepted because a snapshot may
    // be taken before the first update.
    while (!stop) {
        const QString seen = store.snapshot().m_strDownloadDir;
        ASSERT_TRUE(seen.isEmpty() || seen == a || seen == b);
    }
    writer.join();
}
