/*
 * Supplies the captions, labels, hints and error messages of a settings dialog with three pages,
 * as constants without any logic. QT_TRANSLATE_NOOP leaves the English text as it is and only lets
 * lupdate collect it under the context "Strings"; translation happens at a later lookup, so a
 * reworded text no longer matches its old translation. The plain QString values are not collected
 * and stay the same in every language. An & makes the letter after it the keyboard shortcut, and
 * within each page no letter is used twice, which a new label has to keep up.
 */
#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of the options sheet and its pages.
namespace Strings {

inline constexpr TrText szOptionsCaption{QT_TRANSLATE_NOOP("Strings", "Options")};
inline constexpr TrText szEnterInteger{QT_TRANSLATE_NOOP("Strings", "Please enter an integer.")};
// %1 takes the reason, which stands in its own paragraph after the blank line, so it should be a
// full sentence such as szProfileWriteFailed gives.
inline constexpr TrText szProfileNotSaved{QT_TRANSLATE_NOOP(
    "Strings",
    "The settings of this page were not saved, and the ones in use stay as they were.\n\n%1")};

// Downloads page
inline constexpr TrText szDownloadsPageCaption{QT_TRANSLATE_NOOP("Strings", "Downloads")};
// Shortcut letters taken on this page: D, L, F, G, T, M, S and I.
inline constexpr TrText szDownloadDirLabel{QT_TRANSLATE_NOOP("Strings", "&Download folder:")};
inline constexpr TrText szBrowse{QT_TRANSLATE_NOOP("Strings", "Browse...")};
inline constexpr TrText szLogToFileLabel{
    QT_TRANSLATE_NOOP("Strings", "&Log finished downloads to a file")};
inline constexpr TrText szLogFileLabel{QT_TRANSLATE_NOOP("Strings", "Log &file:")};
inline constexpr TrText szWindowLayoutGroup{QT_TRANSLATE_NOOP("Strings", "Download windows")};
inline constexpr TrText szLayoutGrid{QT_TRANSLATE_NOOP("Strings", "Arrange in a &grid")};
inline constexpr TrText szLayoutTile{QT_TRANSLATE_NOOP("Strings", "&Tile")};
inline constexpr TrText szLayoutMinimized{QT_TRANSLATE_NOOP("Strings", "&Minimise")};
inline constexpr TrText szPlaySoundLabel{
    QT_TRANSLATE_NOOP("Strings", "Play a &sound when a download window finishes")};
inline constexpr TrText szSoundFileLabel{QT_TRANSLATE_NOOP("Strings", "Sound f&ile:")};
inline constexpr TrText szDirPickerCaption{
    QT_TRANSLATE_NOOP("Strings", "Choose the download folder")};
inline constexpr TrText szLogPickerCaption{QT_TRANSLATE_NOOP("Strings", "Choose the log file")};
inline constexpr TrText szSoundPickerCaption{QT_TRANSLATE_NOOP("Strings", "Choose the sound file")};
inline const QString szSoundDefExt = QStringLiteral("wav");
// In a Qt file filter ";;" separates the entries and the parentheses hold the patterns, so a
// translation may change the words but has to keep both. The first entry matches the extension in
// szSoundDefExt.
inline constexpr TrText szSoundFilter{
    QT_TRANSLATE_NOOP("Strings", "Sounds (*.wav);;All files (*)")};
// Reports the switching off as already done, so it is true only when the logging setting has
// really been cleared.
inline constexpr TrText szLogFileMissing{QT_TRANSLATE_NOOP(
    "Strings",
    "Logging is switched on, but no log file is named. Logging has been switched off; "
    "choose a log file to switch it on again.")};

// Connection page
inline constexpr TrText szConnectionPageCaption{QT_TRANSLATE_NOOP("Strings", "Connection")};
// Shortcut letters taken on this page: P, H, F, C, R, U, N, W, M, T, E, A, L and O.
inline constexpr TrText szUseProxyLabel{QT_TRANSLATE_NOOP("Strings", "Use a &proxy server")};
inline constexpr TrText szHttpProxyLabel{QT_TRANSLATE_NOOP("Strings", "&HTTP proxy:")};
inline constexpr TrText szFtpProxyLabel{QT_TRANSLATE_NOOP("Strings", "&FTP proxy:")};
// Shown in an empty proxy host field: a scheme before the host names the kind of proxy.
inline constexpr TrText szProxyHostHint{
    QT_TRANSLATE_NOOP("Strings", "host, or socks5h://host for SOCKS")};
inline constexpr TrText szPortLabel{QT_TRANSLATE_NOOP("Strings", "Port:")};
inline constexpr TrText szConnectTimeoutLabel{
    QT_TRANSLATE_NOOP("Strings", "&Connect time-out (seconds):")};
inline constexpr TrText szReceiveTimeoutLabel{
    QT_TRANSLATE_NOOP("Strings", "&Receive time-out (seconds):")};
inline constexpr TrText szUseLoginLabel{
    QT_TRANSLATE_NOOP("Strings", "Send a &user name and password")};
inline constexpr TrText szUserNameLabel{QT_TRANSLATE_NOOP("Strings", "User &name:")};
inline constexpr TrText szPasswordLabel{QT_TRANSLATE_NOOP("Strings", "Pass&word:")};
inline constexpr TrText szMaxWindowsLabel{
    QT_TRANSLATE_NOOP("Strings", "&Most download windows per start:")};
// A negative count keeps an address from being fetched at all; szNoAttemptInfo is the text for
// that case.
inline constexpr TrText szRetriesLabel{QT_TRANSLATE_NOOP("Strings", "Re&tries per address:")};
// The limits 1 and 16 are written out here and again in szConnectionsRange, and the advice in
// szConnectionsHint lies within them. A new limit has to be changed in each of these texts and
// their translations.
inline constexpr TrText szConnectionsLabel{
    QT_TRANSLATE_NOOP("Strings", "Conn&ections per file (1 to 16):")};
inline constexpr TrText szConnectionsHint{QT_TRANSLATE_NOOP(
    "Strings", "4 to 8 connections are faster on servers that limit the speed of each one.")};
inline constexpr TrText szConnectionsRange{
    QT_TRANSLATE_NOOP("Strings", "Enter a number of connections from 1 to 16.")};
// Milliseconds, unlike the two time-outs above, which are in seconds: a pause of 5 seconds is
// entered as 5000.
inline constexpr TrText szPauseAfterUrlLabel{
    QT_TRANSLATE_NOOP("Strings", "P&ause after each address (ms):")};
// One figure shared by all downloads, not one for each: 100 stands for 102400 bytes per second in
// total.
inline constexpr TrText szSpeedLimitLabel{
    QT_TRANSLATE_NOOP("Strings", "Speed &limit of all downloads (KiB/s, 0 = none):")};
// Limits the transfers that run at the same time, while szMaxWindowsLabel limits the windows that
// one start opens.
inline constexpr TrText szMaxRunningLabel{
    QT_TRANSLATE_NOOP("Strings", "Most transfers at &once (0: no limit):")};
// The limit of 99 is part of the text, not a placeholder, so it has to follow the limit of the
// configuration file by hand. It applies only without a keyring.
inline constexpr TrText szPasswordTooLong{QT_TRANSLATE_NOOP(
    "Strings",
    "No desktop keyring is available, and the password is too long for the configuration "
    "file: it may have at most 99 characters there. Shorten it.")};
// %1 is the position of the character, so the message points at it without showing any of the
// password.
inline constexpr TrText szPasswordCharacter{QT_TRANSLATE_NOOP(
    "Strings",
    "No desktop keyring is available, and character number %1 of the password cannot be "
    "stored in the configuration file. Choose a password of plain (ASCII) characters.")};

// Preferences page
inline constexpr TrText szPreferencesPageCaption{QT_TRANSLATE_NOOP("Strings", "Preferences")};
// Letters still free for a shortcut on this page: E, G, J, K, L, X and Z.
inline constexpr TrText szStayOnTopLabel{
    QT_TRANSLATE_NOOP("Strings", "Keep the main window on &top")};
inline constexpr TrText szMinimizeToTrayLabel{
    QT_TRANSLATE_NOOP("Strings", "Hide in the system tr&ay when minimised")};
inline constexpr TrText szStartMinimizedLabel{QT_TRANSLATE_NOOP("Strings", "Start &minimised")};
inline constexpr TrText szExistingFileGroup{
    QT_TRANSLATE_NOOP("Strings", "When the local file exists")};
inline constexpr TrText szExistingOverwrite{QT_TRANSLATE_NOOP("Strings", "&Overwrite it")};
inline constexpr TrText szExistingRename{QT_TRANSLATE_NOOP("Strings", "Save under a &new name")};
inline constexpr TrText szExistingResume{QT_TRANSLATE_NOOP("Strings", "&Resume it")};
inline constexpr TrText szIntakeSoundsLabel{
    QT_TRANSLATE_NOOP("Strings", "Play &sounds when addresses are pasted or dropped")};
// The path fields of the Downloads page are made wide enough for this text.
inline const QString szPathWidthSample =
    QStringLiteral("/home/firstname.lastname/Downloads/ferry/");
inline constexpr TrText szNotificationsLabel{
    QT_TRANSLATE_NOOP("Strings", "Notify the desktop when downloads end or &fail")};
inline constexpr TrText szUseServerFileNameLabel{QT_TRANSLATE_NOOP(
    "Strings", "Save under the file name the ser&ver suggests, when it suggests one")};
inline constexpr TrText szShowErrorBoxesLabel{QT_TRANSLATE_NOOP(
    "Strings", "Show a message &box when a download fails and wait until it is closed")};
inline constexpr TrText szShowDownloadWindowsLabel{
    QT_TRANSLATE_NOOP("Strings", "Open a w&indow for each run of downloads")};
// Names both units because an unticked box means bytes, not a hidden rate: 1 KiB/s is the same
// speed as 8 Kibit/s.
inline constexpr TrText szRateInBitsLabel{
    QT_TRANSLATE_NOOP("Strings", "Show rates in bits per second, not in b&ytes")};
inline constexpr TrText szAskCommentOnDropLabel{
    QT_TRANSLATE_NOOP("Strings", "Ask for a comment for a &dropped address")};
inline constexpr TrText szAskCommentOnPasteLabel{
    QT_TRANSLATE_NOOP("Strings", "Ask for a comment for each &pasted address")};
// Begins a sentence that each of the next three labels finishes, as in "ask before clearing the
// whole queue". They therefore start in lower case, and a translation has to read on from this
// heading in the same way.
inline constexpr TrText szConfirmGroup{
    QT_TRANSLATE_NOOP("Strings", "With no row selected, ask before")};
inline constexpr TrText szConfirmClearAllLabel{
    QT_TRANSLATE_NOOP("Strings", "&clearing the whole queue")};
inline constexpr TrText szConfirmDownloadAllLabel{
    QT_TRANSLATE_NOOP("Strings", "do&wnloading the whole queue")};
inline constexpr TrText szConfirmScheduleAllLabel{
    QT_TRANSLATE_NOOP("Strings", "sc&heduling the whole queue")};
// Stands outside the group above: it asks about running downloads, whatever rows are selected.
inline constexpr TrText szConfirmQuitRunningLabel{
    QT_TRANSLATE_NOOP("Strings", "Ask before &quitting while downloads run")};
inline constexpr TrText szResumeAtStartLabel{
    QT_TRANSLATE_NOOP("Strings", "Contin&ue interrupted downloads at start")};

}  // namespace Strings
