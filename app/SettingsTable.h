#pragma once

#include <QString>
#include <vector>

struct AppSettings;
class Profile;

// Every persistent setting, once, in the order start-up reads it:
//   X(section, entry, member, type, default, page)
// section and entry name the profile entry; member is the field of AppSettings; type is Int
// (a number or switch), Text, or Secret (a text kept plain in memory and stored by its page
// through PasswordAtRest, written after the page's other entries); default is the value of a
// missing entry; page is the options page that shows, writes and applies it.
// Adding a setting: one line here, then its control on its page (see ARCHITECTURE.md).
// One line per setting, whatever its length.
// clang-format off
#define FERRY_SETTINGS(X)                                                                          \
    X(Downloads, LogToFile, m_bLogToFile, Int, 0, Downloads)                                       \
    X(Downloads, DownloadDir, m_strDownloadDir, Text, SettingsLoader::defaultDownloadDir(), Downloads)\
    X(Downloads, LogFile, m_strLogFile, Text, QString(), Downloads)                                \
    X(Downloads, WindowLayout, m_nWindowLayout, Int, 1, Downloads)                                 \
    X(Downloads, PlaySound, m_bPlaySound, Int, 1, Downloads)                                       \
    X(Downloads, SoundFile, m_strSoundFile, Text, Strings::szDefaultSoundFile, Downloads)          \
    X(Connection, UseProxy, m_nUseProxy, Int, SettingsLoader::kProxyNeverChosen, Connection)       \
    X(Connection, ConnectTimeout, m_nConnectTimeout, Int, 60, Connection)                          \
    X(Connection, ReceiveTimeout, m_nReceiveTimeout, Int, 30, Connection)                          \
    X(Connection, FtpProxyPort, m_nFtpProxyPort, Int, 0, Connection)                               \
    X(Connection, FtpProxy, m_strFtpProxy, Text, QString(), Connection)                            \
    X(Connection, HttpProxyPort, m_nHttpProxyPort, Int, 0, Connection)                             \
    X(Connection, HttpProxy, m_strHttpProxy, Text, QString(), Connection)                          \
    X(Connection, UseLogin, m_bUseLogin, Int, 0, Connection)                                       \
    X(Connection, UserName, m_strUserName, Text, QString(), Connection)                            \
    X(Connection, Password, m_strPassword, Secret, QString(), Connection)                          \
    X(Connection, MaxWindows, m_nMaxWindows, Int, 999, Connection)                                 \
    X(Connection, Retries, m_nRetries, Int, 999, Connection)                                       \
    X(Connection, PauseAfterUrl, m_nPauseAfterUrl, Int, 2000, Connection)                          \
    X(Connection, SpeedLimit, m_nSpeedLimit, Int, 0, Connection)                                   \
    X(Connection, MaxRunning, m_nMaxRunning, Int, 0, Connection)                                   \
    X(Connection, Connections, m_nConnections, Int, 1, Connection)                                 \
    X(Preferences, StayOnTop, m_bStayOnTop, Int, 0, Preferences)                                   \
    X(Preferences, MinimizeToTray, m_bMinimizeToTray, Int, 0, Preferences)                         \
    X(Preferences, ExistingFile, m_nExistingFile, Int, 1, Preferences)                             \
    X(Preferences, StartMinimized, m_bStartMinimized, Int, 0, Preferences)                         \
    X(Preferences, IntakeSounds, m_bIntakeSounds, Int, 1, Preferences)                             \
    X(Preferences, SpareOption, m_bSpareOption, Int, 1, Preferences)                               \
    X(Preferences, AskCommentOnPaste, m_bAskCommentOnPaste, Int, 0, Preferences)                   \
    X(Preferences, AskCommentOnDrop, m_bAskCommentOnDrop, Int, 0, Preferences)                     \
    X(Preferences, ConfirmClearAll, m_bConfirmClearAll, Int, 1, Preferences)                       \
    X(Preferences, ConfirmDownloadAll, m_bConfirmDownloadAll, Int, 1, Preferences)                 \
    X(Preferences, ConfirmScheduleAll, m_bConfirmScheduleAll, Int, 1, Preferences)                 \
    X(Preferences, Notifications, m_bNotifications, Int, 1, Preferences)                           \
    X(Preferences, ConfirmQuitRunning, m_bConfirmQuitRunning, Int, 1, Preferences)                 \
    X(Preferences, ResumeAtStart, m_bResumeAtStart, Int, 1, Preferences)                           \
    X(Preferences, UseServerFileName, m_bUseServerFileName, Int, 1, Preferences)                   \
    X(Preferences, ShowErrorBoxes, m_bShowErrorBoxes, Int, 1, Preferences)                         \
    X(Preferences, ShowDownloadWindows, m_bShowDownloadWindows, Int, 1, Preferences)               \
    X(Preferences, RateInBits, m_bRateInBits, Int, 1, Preferences)
// clang-format on

// The rows of FERRY_SETTINGS as data, and what loading and the option pages do with them.
enum class SettingPage { Downloads, Connection, Preferences };
enum class SettingType { Int, Text, Secret };

struct Setting {
    QString section;
    QString entry;
    SettingType type;
    SettingPage page;
    int AppSettings::*intMember = nullptr;       // set for Int
    QString AppSettings::*textMember = nullptr;  // set for Text and Secret
    int (*intDefault)() = nullptr;
    QString (*textDefault)() = nullptr;
};

class SettingsTable {
public:
    // Every setting in loading order.
    static const std::vector<Setting>& rows();
    // Reads one entry into its member; a missing entry gives the default.
    static void load(const Setting& row, Profile& profile, AppSettings& settings);
    // Writes the page's entries in table order, its secret entry last with the stored text
    // given; stops at the first write the profile refuses and returns false.
    static bool writePage(SettingPage page, Profile& profile, const AppSettings& values,
                          const QString& storedSecret = QString());
    // Copies the members of the page's settings.
    static void copyPage(SettingPage page, const AppSettings& from, AppSettings& to);

private:
    static bool write(const Setting& row, Profile& profile, const AppSettings& values);
};
