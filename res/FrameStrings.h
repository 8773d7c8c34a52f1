/*
 * Holds the main window's wording as constants, so that the code showing it refers to names and
 * not to literals. QT_TRANSLATE_NOOP only marks a text for the translation tools under the context
 * "Strings"; the translation itself is looked up later, with the same context and the exact source
 * text. Rewording a marked text therefore parts it from its existing translations. Format
 * patterns, sound names and URLs are plain QString constants, as they are not to be translated.
 */
#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of the main window, its status bar and tray icon, and the About box.
namespace Strings {

// Menus and tool bar of the main window.
inline constexpr TrText szMenuFile{QT_TRANSLATE_NOOP("Strings", "&File")};
// The letter after & is the menu's Alt key. F, E, Q and H differ from each other, and a
// translation has to keep its letters distinct too.
inline constexpr TrText szMenuEdit{QT_TRANSLATE_NOOP("Strings", "&Edit")};
inline constexpr TrText szMenuQueue{QT_TRANSLATE_NOOP("Strings", "&Queue")};
inline constexpr TrText szMenuHelp{QT_TRANSLATE_NOOP("Strings", "&Help")};
inline constexpr TrText szToolBarTitle{QT_TRANSLATE_NOOP("Strings", "Main tool bar")};
// A command's tool tip: its name, then its shortcut.
inline constexpr TrText szToolTipWithShortcut{QT_TRANSLATE_NOOP("Strings", "%1 (%2)")};

// The question before quitting while downloads run; %1 how many run.
inline constexpr TrText szQuitWhileRunningFormat{
    QT_TRANSLATE_NOOP("Strings",
                      "%1 downloads are running. Stop them and quit?\n\nThe addresses go back "
                      "into the queue, which Ferry keeps for the next start.")};
// The singular has its own text because the marking used here carries no plural forms. It has no
// %1, so it must be shown without arg(), which would find no place for the number.
inline constexpr TrText szQuitWhileOneRunning{
    QT_TRANSLATE_NOOP("Strings",
                      "1 download is running. Stop it and quit?\n\nIts address goes back into "
                      "the queue, which Ferry keeps for the next start.")};
inline constexpr TrText szQuitChoiceNotSaved{QT_TRANSLATE_NOOP(
    "Strings",
    "The choice not to ask before quitting could not be written to the configuration file.")};
// The mnemonic D must not collide with that of a button shown in the same box.
inline constexpr TrText szDontAskAgain{QT_TRANSLATE_NOOP("Strings", "&Do not ask again")};

// Status-bar panes. The counts take one number; the clock formats are QDateTime formats.
inline constexpr TrText szRowCountFormat{QT_TRANSLATE_NOOP("Strings", "%1 in queue")};
// Like the row count, this wording reads correctly for 0, 1 and more, so it needs no separate
// singular.
inline constexpr TrText szSelectedCountFormat{QT_TRANSLATE_NOOP("Strings", "%1 selected")};
// ddd and MMM give the short names of day and month; the single d writes the day without a leading
// zero, 3 and not 03.
inline const QString szDatePaneFormat = QStringLiteral("ddd d MMM yyyy");
// With no AP marker in the format, Qt takes h as the hour from 0 to 23: five past three in the
// afternoon gives 15:05. A 12-hour clock needs the hour converted before one of the suffixes below
// is added.
inline const QString szTimePaneFormat = QStringLiteral("h:mm");
// The leading space is part of the suffix and parts it from the time, as in "3:05 pm"; a
// translation has to keep it.
inline constexpr TrText szAmSuffix{QT_TRANSLATE_NOOP("Strings", " am")};
inline constexpr TrText szPmSuffix{QT_TRANSLATE_NOOP("Strings", " pm")};
inline constexpr TrText szReady{QT_TRANSLATE_NOOP("Strings", "Ready")};

// The About box.
inline constexpr TrText szAboutCaption{QT_TRANSLATE_NOOP("Strings", "About Ferry")};
inline constexpr TrText szAboutVersion{QT_TRANSLATE_NOOP("Strings", "Ferry %1")};
inline constexpr TrText szAboutBlurb{QT_TRANSLATE_NOOP(
    "Strings", "Collects addresses in a queue and fetches them over HTTP and FTP.")};
// This describes behaviour that the text itself cannot ensure: the link items must be bold and
// react to a double click. Change the hint together with that behaviour.
inline constexpr TrText szAboutHint{
    QT_TRANSLATE_NOOP("Strings", "Double-click a bold test file to add it to the queue.")};
// Names of sounds, not words for the user, so they stay unmarked for translation.
inline const QString szAboutSoundA = QStringLiteral("about-a");
inline const QString szAboutSoundB = QStringLiteral("about-b");

// The topic tree, in the order of its items.
inline constexpr TrText szTopicText01{QT_TRANSLATE_NOOP("Strings", "What Ferry does")};
// Headings such as the text above have no full stop, while the sentences below them end in one.
// The numbers follow the order of the items, so a text inserted in the middle shifts the number of
// each later one.
inline constexpr TrText szTopicText02{QT_TRANSLATE_NOOP(
    "Strings", "Ferry keeps a queue of addresses (URLs) and fetches them over HTTP and FTP.")};
inline constexpr TrText szTopicText03{QT_TRANSLATE_NOOP(
    "Strings", "Each start opens small download windows that fetch their addresses one by one.")};
inline constexpr TrText szTopicText04{QT_TRANSLATE_NOOP(
    "Strings", "A file is saved in your download folder under the last part of its address.")};
inline constexpr TrText szTopicText05{QT_TRANSLATE_NOOP(
    "Strings", "An address that did not finish goes back into the queue with the reason.")};
inline constexpr TrText szTopicText06{QT_TRANSLATE_NOOP("Strings", "Filling the queue")};
// The shortcut is written into the sentence, here and in the other topics that name one. Unlike
// szToolTipWithShortcut, which takes it as %2, these texts do not follow when a shortcut changes.
inline constexpr TrText szTopicText07{QT_TRANSLATE_NOOP(
    "Strings", "Paste (Ctrl+V) adds every address found in the text on the clipboard.")};
inline constexpr TrText szTopicText08{
    QT_TRANSLATE_NOOP("Strings", "Drag a link from a web browser and drop it onto the queue.")};
inline constexpr TrText szTopicText09{
    QT_TRANSLATE_NOOP("Strings", "Add Address (Ctrl+N) lets you type one address.")};
inline constexpr TrText szTopicText10{
    QT_TRANSLATE_NOOP("Strings", "Open Queue (Ctrl+O) adds the addresses of a saved queue file.")};
inline constexpr TrText szTopicText11{QT_TRANSLATE_NOOP(
    "Strings", "Comment (Ctrl+M) notes beside the selected rows why you want them.")};
inline constexpr TrText szTopicText12{QT_TRANSLATE_NOOP("Strings", "Downloading")};
// A second heading directly after "Downloading": this one and "Starting later" divide that topic
// into two parts.
inline constexpr TrText szTopicText13{QT_TRANSLATE_NOOP("Strings", "Starting now")};
inline constexpr TrText szTopicText14{QT_TRANSLATE_NOOP(
    "Strings", "Download (Ctrl+D) starts the selected rows, or the whole queue after asking.")};
inline constexpr TrText szTopicText15{QT_TRANSLATE_NOOP("Strings", "Starting later")};
inline constexpr TrText szTopicText16{QT_TRANSLATE_NOOP(
    "Strings", "Schedule (Ctrl+T) starts the selected rows at a date and time you choose.")};
inline constexpr TrText szTopicText17{QT_TRANSLATE_NOOP(
    "Strings", "Scheduled rows stay in the queue, marked with their starting time.")};
inline constexpr TrText szTopicText18{
    QT_TRANSLATE_NOOP("Strings", "Ferry has to be running when that moment comes.")};
// The names of options pages are quoted as plain words here and in texts 22, 25 and 28, so
// renaming a page means editing these as well.
inline constexpr TrText szTopicText19{QT_TRANSLATE_NOOP(
    "Strings",
    "With Options, Preferences, minimising Ferry leaves only an icon in the system tray.")};
inline constexpr TrText szTopicText20{QT_TRANSLATE_NOOP("Strings", "Connections")};
inline constexpr TrText szTopicText21{QT_TRANSLATE_NOOP(
    "Strings", "Until you choose otherwise, Ferry uses the proxy given by your environment.")};
inline constexpr TrText szTopicText22{QT_TRANSLATE_NOOP(
    "Strings", "Options, Connection sets proxies for HTTP and FTP, time-outs and a login.")};
inline constexpr TrText szTopicText23{QT_TRANSLATE_NOOP(
    "Strings", "A failed attempt is tried again, up to the number of retries you set.")};
inline constexpr TrText szTopicText24{QT_TRANSLATE_NOOP("Strings", "Files that already exist")};
inline constexpr TrText szTopicText25{QT_TRANSLATE_NOOP(
    "Strings",
    "Options, Preferences decides: save under a new name, resume the file, or write over it.")};
// Goes with szBrokeOffFormat and szStoppedAtQuitFormat, which tell the user to resume such a file;
// all three rely on the partial file being kept.
inline constexpr TrText szTopicText26{QT_TRANSLATE_NOOP(
    "Strings", "A file that did not finish stays in the download folder, ready to be resumed.")};
inline constexpr TrText szTopicText27{QT_TRANSLATE_NOOP("Strings", "Keeping track")};
inline constexpr TrText szTopicText28{QT_TRANSLATE_NOOP(
    "Strings", "Options, Downloads can log every finished address to a file of your choice.")};
inline constexpr TrText szTopicText29{QT_TRANSLATE_NOOP(
    "Strings", "A sound tells you when a download window has fetched all its addresses.")};
inline constexpr TrText szTopicText30{QT_TRANSLATE_NOOP(
    "Strings", "Save Queue (Ctrl+S) keeps the waiting addresses for another day.")};

// The link items share this one label, so the label cannot tell which of the five addresses an
// item stands for; that has to come from its place or from data kept with it.
inline constexpr TrText szTopicLinkItem{
    QT_TRANSLATE_NOOP("Strings", "Add a test file to the queue")};
// Public test files, one per link item.
inline const QString szTopicLinkUrl1 = QStringLiteral("http://speedtest.tele2.net/1MB.zip");
inline const QString szTopicLinkUrl2 = QStringLiteral("http://speedtest.tele2.net/10MB.zip");
// The same host and file as the first link, but over FTP, so the two protocols can be compared on
// one server.
inline const QString szTopicLinkUrl3 = QStringLiteral("ftp://speedtest.tele2.net/1MB.zip");
// The only link over HTTPS, and so the one that also exercises the certificate check.
inline const QString szTopicLinkUrl4 = QStringLiteral("https://proof.ovh.net/files/1Mb.dat");
inline const QString szTopicLinkUrl5 = QStringLiteral("http://download.thinkbroadband.com/5MB.zip");

// %1 the layout file.
inline constexpr TrText szCannotWriteLayout{
    QT_TRANSLATE_NOOP("Strings", "The window layout could not be saved to %1")};

}  // namespace Strings
