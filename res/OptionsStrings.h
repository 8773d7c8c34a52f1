#pragma once

#include <QString>

// Texts of the options sheet and its pages.
namespace Strings {

inline const QString szOptionsCaption = QStringLiteral("Options");
inline const QString szEnterInteger = QStringLiteral("Please enter an integer.");
inline const QString szProfileNotSaved = QStringLiteral(
    "The settings of this page were not saved, and the ones in use stay as they were.\n\n%1");

// Downloads page
inline const QString szDownloadsPageCaption = QStringLiteral("Downloads");
inline const QString szDownloadDirLabel = QStringLiteral("&Download folder:");
inline const QString szBrowse = QStringLiteral("Browse...");
inline const QString szLogToFileLabel = QStringLiteral("&Log finished downloads to a file");
inline const QString szLogFileLabel = QStringLiteral("Log &file:");
inline const QString szWindowLayoutGroup = QStringLiteral("Download windows");
inline const QString szLayoutGrid = QStringLiteral("Arrange in a &grid");
inline const QString szLayoutTile = QStringLiteral("&Tile");
inline const QString szLayoutMinimized = QStringLiteral("&Minimise");
inline const QString szPlaySoundLabel = QStringLiteral("Play a &sound when a download window finishes");
inline const QString szSoundFileLabel = QStringLiteral("Sound f&ile:");
inline const QString szDirPickerCaption = QStringLiteral("Choose the download folder");
inline const QString szLogPickerCaption = QStringLiteral("Choose the log file");
inline const QString szSoundPickerCaption = QStringLiteral("Choose the sound file");
inline const QString szSoundDefExt = QStringLiteral("wav");
inline const QString szSoundFilter = QStringLiteral("Sounds (*.wav);;All files (*)");
inline const QString szLogFileMissing = QStringLiteral(
    "Logging is switched on, but no log file is named. Logging has been switched off; "
    "choose a log file to switch it on again.");

// Connection page
inline const QString szConnectionPageCaption = QStringLiteral("Connection");
inline const QString szUseProxyLabel = QStringLiteral("Use a &proxy server");
inline const QString szHttpProxyLabel = QStringLiteral("&HTTP proxy:");
inline const QString szFtpProxyLabel = QStringLiteral("&FTP proxy:");
// Shown in an empty proxy host field: a scheme before the host names the kind of proxy.
inline const QString szProxyHostHint = QStringLiteral("host, or socks5h://host for SOCKS");
inline const QString szPortLabel = QStringLiteral("Port:");
inline const QString szConnectTimeoutLabel = QStringLiteral("&Connect time-out (seconds):");
inline const QString szReceiveTimeoutLabel = QStringLiteral("&Receive time-out (seconds):");
inline const QString szUseLoginLabel = QStringLiteral("Send a &user name and password");
inline const QString szUserNameLabel = QStringLiteral("User &name:");
inline const QString szPasswordLabel = QStringLiteral("Pass&word:");
inline const QString szMaxWindowsLabel = QStringLiteral("&Most download windows per start:");
inline const QString szRetriesLabel = QStringLiteral("Re&tries per address:");
inline const QString szPauseAfterUrlLabel = QStringLiteral("P&ause after each address (ms):");
inline const QString szPasswordTooLong = QStringLiteral(
    "No desktop keyring is available, and the password is too long for the configuration "
    "file: it may have at most 99 characters there. Shorten it.");
inline const QString szPasswordCharacter = QStringLiteral(
    "No desktop keyring is available, and character number %1 of the password cannot be "
    "stored in the configuration file. Choose a password of plain (ASCII) characters.");

// Preferences page
inline const QString szPreferencesPageCaption = QStringLiteral("Preferences");
inline const QString szStayOnTopLabel = QStringLiteral("Keep the main window on &top");
inline const QString szMinimizeToTrayLabel = QStringLiteral("Hide in the system tr&ay when minimised");
inline const QString szStartMinimizedLabel = QStringLiteral("Start &minimised");
inline const QString szExistingFileGroup = QStringLiteral("When the local file exists");
inline const QString szExistingOverwrite = QStringLiteral("&Overwrite it");
inline const QString szExistingRename = QStringLiteral("Save under a &new name");
inline const QString szExistingResume = QStringLiteral("&Resume it");
inline const QString szIntakeSoundsLabel = QStringLiteral("Play &sounds when addresses are pasted or dropped");
// The path fields of the Downloads page are made wide enough for this text.
inline const QString szPathWidthSample = QStringLiteral("/home/firstname.lastname/Downloads/ferry/");
inline const QString szNotificationsLabel =
    QStringLiteral("Notify the desktop when downloads end or &fail");
inline const QString szUseServerFileNameLabel =
    QStringLiteral("Save under the file name the ser&ver suggests, when it suggests one");
inline const QString szAskCommentOnDropLabel = QStringLiteral("Ask for a comment for a &dropped address");
inline const QString szAskCommentOnPasteLabel = QStringLiteral("Ask for a comment for each &pasted address");
inline const QString szConfirmGroup = QStringLiteral("With no row selected, ask before");
inline const QString szConfirmClearAllLabel = QStringLiteral("&clearing the whole queue");
inline const QString szConfirmDownloadAllLabel = QStringLiteral("do&wnloading the whole queue");
inline const QString szConfirmScheduleAllLabel = QStringLiteral("sc&heduling the whole queue");

}  // namespace Strings
