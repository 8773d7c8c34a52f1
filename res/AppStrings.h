#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of the application shell that the user sees.
namespace Strings {

inline const QString szAppTitle = QStringLiteral("Ferry");
// Resource 104: the network library could not be initialised.
inline constexpr TrText szNetworkInitFailed{QT_TRANSLATE_NOOP(
    "Strings", "The network library could not be initialised. Ferry cannot start.")};
// Resource 100: the automation service could not be initialised.
inline constexpr TrText szAutomationInitFailed{QT_TRANSLATE_NOOP(
    "Strings", "Ferry cannot run as an automation service: the session bus is not available.")};
inline constexpr TrText szNoDisplay{
    QT_TRANSLATE_NOOP("Strings", "No display is set; Ferry starts on the offscreen platform.")};
// An address handed in over the session bus or `ferry --add` that is not a URL.
// Command-line mistakes.
inline constexpr TrText szAddNeedsAddress{
    QT_TRANSLATE_NOOP("Strings", "--add needs at least one address.")};
inline constexpr TrText szAddWithoutQueue{QT_TRANSLATE_NOOP(
    "Strings",
    "--add cannot be combined with --automation or --embedding: the automation service has no "
    "queue of its own to add to.")};
inline constexpr TrText szOneQueueFile{
    QT_TRANSLATE_NOOP("Strings", "Only one queue file can be given.")};
// After a command-line mistake.
inline constexpr TrText szTryHelp{
    QT_TRANSLATE_NOOP("Strings", "Try 'ferry --help' for more information.")};
// `ferry --help`; %1 the program's name.
inline constexpr TrText szHelpText{QT_TRANSLATE_NOOP(
    "Strings",
    "Usage: %1 [OPTION]... [QUEUE-FILE]\n"
    "       %1 --add URL...\n"
    "Collects addresses in a queue and downloads them over HTTP and FTP.\n"
    "With a QUEUE-FILE, its addresses are added to the queue and downloaded at once; while\n"
    "Ferry runs, the running Ferry adds them and asks before downloading them.\n"
    "\n"
    "  -a, --add URL... add the addresses to the queue of the running Ferry, or start\n"
    "                   Ferry with them when it is not running\n"
    "  --automation, --embedding\n"
    "                   run without a window as an automation service on the session bus\n"
    "  --install-browser-integration\n"
    "                   let Firefox, Chromium and Chrome reach Ferry: write their\n"
    "                   native-messaging host manifests for this user and exit\n"
    "  -h, --help       show this help and exit\n"
    "  -v, --version    show the version and exit\n")};
// --install-browser-integration: %1 the host program that should be beside Ferry.
inline constexpr TrText szHostProgramMissing{
    QT_TRANSLATE_NOOP("Strings",
                      "the browsers' host program %1 is missing; build it with "
                      "'cmake --build BUILD --target ferry-native-host'")};
// --install-browser-integration: why a manifest's folder is missing.
inline constexpr TrText szCannotCreateFolder{
    QT_TRANSLATE_NOOP("Strings", "cannot create the folder")};
// --install-browser-integration: %1 a manifest written.
inline constexpr TrText szManifestWritten{QT_TRANSLATE_NOOP("Strings", "Wrote %1")};
inline constexpr TrText szHandOverRefused{
    QT_TRANSLATE_NOOP("Strings", "Not an address Ferry can download: %1")};
// %1 how many addresses were handed over without an answer.
inline constexpr TrText szHandOverLost{QT_TRANSLATE_NOOP(
    "Strings",
    "The running Ferry closed before it answered; %1 addresses may not have been added.")};
// A start waits for the Ferry that is starting beside it; %1 its process id.
inline constexpr TrText szWaitingForFerry{QT_TRANSLATE_NOOP(
    "Strings", "Another Ferry is starting (process %1); this start hands over to it.")};
// The running Ferry did not answer the request to show its window; %1 the bus's reason.
inline constexpr TrText szRunningFerrySilent{
    QT_TRANSLATE_NOOP("Strings", "The running Ferry does not answer: %1")};
// A queue file opened while Ferry runs: its rows were added to the running Ferry's queue.
inline constexpr TrText szDownloadHandedFile{
    QT_TRANSLATE_NOOP("Strings", "Download the %1 addresses of %2 now?")};
// The settings file: why it was not read at start, why a page's settings were not written.
inline constexpr TrText szProfileUnreadable{QT_TRANSLATE_NOOP(
    "Strings",
    "The settings file %1 cannot be read (%2). Ferry runs with the default settings and does "
    "not save over that file; make it readable and start Ferry again.")};
inline constexpr TrText szProfileExposed{QT_TRANSLATE_NOOP(
    "Strings",
    "The settings file %1 can be read by other users. It may hold your proxy login; make it "
    "readable only by you (chmod 600).")};
inline constexpr TrText szProfileNotReadSoNotWritten{QT_TRANSLATE_NOOP(
    "Strings", "%1 could not be read at start (%2), so Ferry does not write over it.")};
inline constexpr TrText szProfileReadOnly{
    QT_TRANSLATE_NOOP("Strings", "%1 is read-only: its permissions allow no writing.")};
inline constexpr TrText szNotARegularFile{QT_TRANSLATE_NOOP("Strings", "it is not a regular file")};
// %1 the section, %2 the entry, %3 the file.
inline constexpr TrText szProfileNameRefused{QT_TRANSLATE_NOOP(
    "Strings",
    "The settings file %3 cannot hold the entry \"%2\" of the section \"%1\": a name may not be "
    "empty, hold a line break or '=', begin with ';' or '#', or begin or end with white space.")};
inline constexpr TrText szProfileWriteFailed{
    QT_TRANSLATE_NOOP("Strings", "%1 could not be written: %2.")};
// Name of the sound file offered first by the sound picker.
inline const QString szDefaultSoundFile = QStringLiteral("done.wav");

}  // namespace Strings
