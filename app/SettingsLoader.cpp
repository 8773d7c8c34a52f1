#include "app/SettingsLoader.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/Profile.h"
#include "res/AppStrings.h"

using namespace SettingsKeys;

AppSettings SettingsLoader::load(Profile& profile, const SettingsLoadHooks& hooks) {
    AppSettings s;
    loadDownloads(profile, s);
    loadConnection(profile, hooks, s);
    loadPreferences(profile, s);
    return s;
}

QString SettingsLoader::defaultDownloadDir() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (dir.isEmpty()) dir = QDir::homePath();
    if (!dir.endsWith(u'/')) dir += u'/';
    return dir;
}

void SettingsLoader::loadDownloads(Profile& p, AppSettings& s) {
    s.m_bLogToFile = p.GetProfileInt(kDownloads, kLogToFile, 0);
    s.m_strDownloadDir = p.GetProfileString(kDownloads, kDownloadDir, defaultDownloadDir());
    s.m_strLogFile = p.GetProfileString(kDownloads, kLogFile, QString());
    s.m_nWindowLayout = p.GetProfileInt(kDownloads, kWindowLayout, 1);
    s.m_bPlaySound = p.GetProfileInt(kDownloads, kPlaySound, 1);
    s.m_strSoundFile = p.GetProfileString(kDownloads, kSoundFile, Strings::szDefaultSoundFile);
}

void SettingsLoader::loadConnection(Profile& p, const SettingsLoadHooks& hooks, AppSettings& s) {
    const int storedProxy = p.GetProfileInt(kConnection, kUseProxy, -1);
    s.m_nConnectTimeout = p.GetProfileInt(kConnection, kConnectTimeout, 60);
    s.m_nReceiveTimeout = p.GetProfileInt(kConnection, kReceiveTimeout, 30);
    s.m_nFtpProxyPort = p.GetProfileInt(kConnection, kFtpProxyPort, 0);
    s.m_strFtpProxy = p.GetProfileString(kConnection, kFtpProxy, QString());
    s.m_nHttpProxyPort = p.GetProfileInt(kConnection, kHttpProxyPort, 0);
    s.m_strHttpProxy = p.GetProfileString(kConnection, kHttpProxy, QString());
    s.m_bUseLogin = p.GetProfileInt(kConnection, kUseLogin, 0);
    s.m_strUserName = p.GetProfileString(kConnection, kUserName, QString());
    s.m_strPassword = p.GetProfileString(kConnection, kPassword, QString());
    s.m_nMaxWindows = p.GetProfileInt(kConnection, kMaxWindows, 999);
    s.m_nRetries = p.GetProfileInt(kConnection, kRetries, 999);

    if (!s.m_strPassword.isEmpty() && hooks.unscramblePassword)
        s.m_strPassword = hooks.unscramblePassword(s.m_strPassword);

    s.m_nUseProxy = 0;
    if (storedProxy != -1)
        s.m_nUseProxy = storedProxy;
    else if (hooks.discoverProxy)
        hooks.discoverProxy(s);
}

void SettingsLoader::loadPreferences(Profile& p, AppSettings& s) {
    s.m_bStayOnTop = p.GetProfileInt(kPreferences, kStayOnTop, 0);
    s.m_bMinimizeToTray = p.GetProfileInt(kPreferences, kMinimizeToTray, 0);
    s.m_nExistingFile = p.GetProfileInt(kPreferences, kExistingFile, 1);
    s.m_bStartMinimized = p.GetProfileInt(kPreferences, kStartMinimized, 0);
    s.m_bIntakeSounds = p.GetProfileInt(kPreferences, kIntakeSounds, 1);
    s.m_bSpareOption = p.GetProfileInt(kPreferences, kSpareOption, 1);
    s.m_bAskCommentOnPaste = p.GetProfileInt(kPreferences, kAskCommentOnPaste, 0);
    s.m_bAskCommentOnDrop = p.GetProfileInt(kPreferences, kAskCommentOnDrop, 0);
    s.m_bConfirmClearAll = p.GetProfileInt(kPreferences, kConfirmClearAll, 1);
    s.m_bConfirmDownloadAll = p.GetProfileInt(kPreferences, kConfirmDownloadAll, 1);
    s.m_bConfirmScheduleAll = p.GetProfileInt(kPreferences, kConfirmScheduleAll, 1);
    s.m_bConfirmQuitRunning = p.GetProfileInt(kPreferences, kConfirmQuitRunning, 1);
}
