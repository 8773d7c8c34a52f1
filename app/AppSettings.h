#pragma once

#include <QString>

class Profile;

// The persistent user settings. Every number is 0 and every text empty until the profile has
// been read, as the parts that run before that expect.
struct AppSettings {
    // Downloads section
    int m_bLogToFile = 0;
    QString m_strDownloadDir;
    QString m_strLogFile;
    int m_nWindowLayout = 0;
    QString m_strSoundFile;
    int m_bPlaySound = 0;
    // Connection section
    int m_nUseProxy = 0;
    int m_nConnectTimeout = 0;
    int m_nReceiveTimeout = 0;
    int m_nFtpProxyPort = 0;
    QString m_strFtpProxy;
    int m_nHttpProxyPort = 0;
    QString m_strHttpProxy;
    int m_bUseLogin = 0;
    QString m_strPassword;
    QString m_strUserName;
    int m_nMaxWindows = 0;
    int m_nRetries = 0;
    // Preferences section
    int m_bStayOnTop = 0;
    int m_bMinimizeToTray = 0;
    int m_bStartMinimized = 0;
    int m_nExistingFile = 0;
    int m_bIntakeSounds = 0;
    int m_bSpareOption = 0;
    int m_bAskCommentOnDrop = 0;
    int m_bAskCommentOnPaste = 0;
    int m_bConfirmClearAll = 0;
    int m_bConfirmDownloadAll = 0;
    int m_bConfirmScheduleAll = 0;
    int m_bConfirmQuitRunning = 0;

    bool operator==(const AppSettings&) const = default;
};

// Section and entry names of the profile.
namespace SettingsKeys {

inline const QString kDownloads = QStringLiteral("Downloads");
inline const QString kConnection = QStringLiteral("Connection");
inline const QString kPreferences = QStringLiteral("Preferences");

inline const QString kLogToFile = QStringLiteral("LogToFile");
inline const QString kDownloadDir = QStringLiteral("DownloadDir");
inline const QString kLogFile = QStringLiteral("LogFile");
inline const QString kWindowLayout = QStringLiteral("WindowLayout");
inline const QString kPlaySound = QStringLiteral("PlaySound");
inline const QString kSoundFile = QStringLiteral("SoundFile");

inline const QString kUseProxy = QStringLiteral("UseProxy");
inline const QString kConnectTimeout = QStringLiteral("ConnectTimeout");
inline const QString kReceiveTimeout = QStringLiteral("ReceiveTimeout");
inline const QString kFtpProxyPort = QStringLiteral("FtpProxyPort");
inline const QString kFtpProxy = QStringLiteral("FtpProxy");
inline const QString kHttpProxyPort = QStringLiteral("HttpProxyPort");
inline const QString kHttpProxy = QStringLiteral("HttpProxy");
inline const QString kUseLogin = QStringLiteral("UseLogin");
inline const QString kUserName = QStringLiteral("UserName");
inline const QString kPassword = QStringLiteral("Password");
inline const QString kMaxWindows = QStringLiteral("MaxWindows");
inline const QString kRetries = QStringLiteral("Retries");

inline const QString kStayOnTop = QStringLiteral("StayOnTop");
inline const QString kMinimizeToTray = QStringLiteral("MinimizeToTray");
inline const QString kExistingFile = QStringLiteral("ExistingFile");
inline const QString kStartMinimized = QStringLiteral("StartMinimized");
inline const QString kIntakeSounds = QStringLiteral("IntakeSounds");
inline const QString kSpareOption = QStringLiteral("SpareOption");
inline const QString kAskCommentOnPaste = QStringLiteral("AskCommentOnPaste");
inline const QString kAskCommentOnDrop = QStringLiteral("AskCommentOnDrop");
inline const QString kConfirmClearAll = QStringLiteral("ConfirmClearAll");
inline const QString kConfirmDownloadAll = QStringLiteral("ConfirmDownloadAll");
inline const QString kConfirmScheduleAll = QStringLiteral("ConfirmScheduleAll");
inline const QString kConfirmQuitRunning = QStringLiteral("ConfirmQuitRunning");

}  // namespace SettingsKeys
