#pragma once

#include <QString>

// Texts of the main window, its status bar and tray icon, and the About box.
namespace Strings {

// Menus and tool bar of the main window.
inline const QString szMenuFile = QStringLiteral("&File");
inline const QString szMenuEdit = QStringLiteral("&Edit");
inline const QString szMenuQueue = QStringLiteral("&Queue");
inline const QString szMenuHelp = QStringLiteral("&Help");
inline const QString szToolBarTitle = QStringLiteral("Main tool bar");
// A command's tool tip: its name, then its shortcut.
inline const QString szToolTipWithShortcut = QStringLiteral("%1 (%2)");

// The question before quitting while downloads run; %1 how many run.
inline const QString szQuitWhileRunningFormat =
    QStringLiteral("%1 downloads are running. Stop them and quit?\n\nThe addresses go back "
                   "into the queue, which Ferry keeps for the next start.");
inline const QString szQuitWhileOneRunning =
    QStringLiteral("1 download is running. Stop it and quit?\n\nIts address goes back into "
                   "the queue, which Ferry keeps for the next start.");
inline const QString szQuitChoiceNotSaved = QStringLiteral(
    "The choice not to ask before quitting could not be written to the configuration file.");
inline const QString szDontAskAgain = QStringLiteral("&Do not ask again");

// Status-bar panes. The counts take one number; the clock formats are QDateTime formats.
inline const QString szRowCountFormat = QStringLiteral("%1 in queue");
inline const QString szSelectedCountFormat = QStringLiteral("%1 selected");
inline const QString szDatePaneFormat = QStringLiteral("ddd d MMM yyyy");
inline const QString szTimePaneFormat = QStringLiteral("h:mm");
inline const QString szAmSuffix = QStringLiteral(" am");
inline const QString szPmSuffix = QStringLiteral(" pm");
inline const QString szReady = QStringLiteral("Ready");

// The About box.
inline const QString szAboutCaption = QStringLiteral("About Ferry");
inline const QString szAboutVersion = QStringLiteral("Ferry %1");
inline const QString szAboutBlurb =
    QStringLiteral("Collects addresses in a queue and fetches them over HTTP and FTP.");
inline const QString szAboutHint = QStringLiteral("Double-click a bold test file to add it to the queue.");
inline const QString szAboutSoundA = QStringLiteral("about-a");
inline const QString szAboutSoundB = QStringLiteral("about-b");

// The topic tree, in the order of its items.
inline const QString szTopicText01 = QStringLiteral("What Ferry does");
inline const QString szTopicText02 =
    QStringLiteral("Ferry keeps a queue of addresses (URLs) and fetches them over HTTP and FTP.");
inline const QString szTopicText03 =
    QStringLiteral("Each start opens small download windows that fetch their addresses one by one.");
inline const QString szTopicText04 =
    QStringLiteral("A file is saved in your download folder under the last part of its address.");
inline const QString szTopicText05 =
    QStringLiteral("An address that did not finish goes back into the queue with the reason.");
inline const QString szTopicText06 = QStringLiteral("Filling the queue");
inline const QString szTopicText07 =
    QStringLiteral("Paste (Ctrl+V) adds every address found in the text on the clipboard.");
inline const QString szTopicText08 =
    QStringLiteral("Drag a link from a web browser and drop it onto the queue.");
inline const QString szTopicText09 = QStringLiteral("Add Address (Ctrl+N) lets you type one address.");
inline const QString szTopicText10 =
    QStringLiteral("Open Queue (Ctrl+O) adds the addresses of a saved queue file.");
inline const QString szTopicText11 =
    QStringLiteral("Comment (Ctrl+M) notes beside the selected rows why you want them.");
inline const QString szTopicText12 = QStringLiteral("Downloading");
inline const QString szTopicText13 = QStringLiteral("Starting now");
inline const QString szTopicText14 =
    QStringLiteral("Download (Ctrl+D) starts the selected rows, or the whole queue after asking.");
inline const QString szTopicText15 = QStringLiteral("Starting later");
inline const QString szTopicText16 =
    QStringLiteral("Schedule (Ctrl+T) starts the selected rows at a date and time you choose.");
inline const QString szTopicText17 =
    QStringLiteral("Scheduled rows stay in the queue, marked with their starting time.");
inline const QString szTopicText18 = QStringLiteral("Ferry has to be running when that moment comes.");
inline const QString szTopicText19 = QStringLiteral(
    "With Options, Preferences, minimising Ferry leaves only an icon in the system tray.");
inline const QString szTopicText20 = QStringLiteral("Connections");
inline const QString szTopicText21 = QStringLiteral(
    "Until you choose otherwise, Ferry uses the proxy given by your environment.");
inline const QString szTopicText22 = QStringLiteral(
    "Options, Connection sets proxies for HTTP and FTP, time-outs and a login.");
inline const QString szTopicText23 =
    QStringLiteral("A failed attempt is tried again, up to the number of retries you set.");
inline const QString szTopicText24 = QStringLiteral("Files that already exist");
inline const QString szTopicText25 = QStringLiteral(
    "Options, Preferences decides: save under a new name, resume the file, or write over it.");
inline const QString szTopicText26 =
    QStringLiteral("A file that did not finish stays in the download folder, ready to be resumed.");
inline const QString szTopicText27 = QStringLiteral("Keeping track");
inline const QString szTopicText28 =
    QStringLiteral("Options, Downloads can log every finished address to a file of your choice.");
inline const QString szTopicText29 =
    QStringLiteral("A sound tells you when a download window has fetched all its addresses.");
inline const QString szTopicText30 =
    QStringLiteral("Save Queue (Ctrl+S) keeps the waiting addresses for another day.");

inline const QString szTopicLinkItem = QStringLiteral("Add a test file to the queue");
// Public test files, one per link item.
inline const QString szTopicLinkUrl1 = QStringLiteral("http://speedtest.tele2.net/1MB.zip");
inline const QString szTopicLinkUrl2 = QStringLiteral("http://speedtest.tele2.net/10MB.zip");
inline const QString szTopicLinkUrl3 = QStringLiteral("ftp://speedtest.tele2.net/1MB.zip");
inline const QString szTopicLinkUrl4 = QStringLiteral("https://proof.ovh.net/files/1Mb.dat");
inline const QString szTopicLinkUrl5 = QStringLiteral("http://download.thinkbroadband.com/5MB.zip");

}  // namespace Strings
