#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of the download window and the download run.
namespace Strings {

// Window caption: the prefix, then the file name; a retry adds the separator and the attempt.
inline constexpr TrText szCaptionPrefix{QT_TRANSLATE_NOOP("Strings", "Downloading ")};
inline constexpr TrText szRetrySeparator{QT_TRANSLATE_NOOP("Strings", " - retry ")};
// Caption while the length is known: the percentage (%1), then the file name (%2).
inline constexpr TrText szPercentCaptionFormat{QT_TRANSLATE_NOOP("Strings", "%1% - %2")};
// The window's caption before the run names its first file.
inline constexpr TrText szDownloadCaption{QT_TRANSLATE_NOOP("Strings", "Download")};
// Status while the connection is made: the prefix, the server name, then "...".
inline constexpr TrText szConnectPrefix{QT_TRANSLATE_NOOP("Strings", "Connecting to ")};
// The status while a message box about the address is open, and while MaxRunning holds it back.
inline constexpr TrText szWaitingForMessage{
    QT_TRANSLATE_NOOP("Strings", "Waiting for you to close the message")};
inline constexpr TrText szWaitingForSlot{QT_TRANSLATE_NOOP("Strings", "Waiting for a free slot")};
// Why a transfer over several connections ended before the file was whole.
inline constexpr TrText szSplitRangesRefused{QT_TRANSLATE_NOOP(
    "Strings", "The server sent the whole file instead of a part; going on with one connection")};
inline constexpr TrText szSplitFileChanged{
    QT_TRANSLATE_NOOP("Strings", "The file on the server changed during the transfer")};
inline constexpr TrText szSplitPartRefused{
    QT_TRANSLATE_NOOP("Strings", "The server sent another part than the one asked for")};
// Status while a file arrives over several connections (%1).
inline constexpr TrText szSplitStatusFormat{
    QT_TRANSLATE_NOOP("Strings", "Receiving over %1 connections")};
// Put before a local path that refused the data, then ": " and the reason.
inline constexpr TrText szCannotWritePrefix{QT_TRANSLATE_NOOP("Strings", "Cannot write ")};

inline constexpr TrText szUnsupportedMessage{QT_TRANSLATE_NOOP(
    "Strings",
    "This address cannot be fetched: only HTTP, HTTPS and FTP addresses can be downloaded, and "
    "through a proxy only those. The address has been put back into the queue.")};
inline constexpr TrText szUnsupportedInfo{
    QT_TRANSLATE_NOOP("Strings", "Not an HTTP, HTTPS or FTP address")};
inline constexpr TrText szErrorPageInfo{
    QT_TRANSLATE_NOOP("Strings", "The server sent an error page")};
// The same with the reply's HTTP status (%1).
inline constexpr TrText szErrorPageStatusFormat{
    QT_TRANSLATE_NOOP("Strings", "The server sent an error page (HTTP status %1)")};
// Info of an address that a negative retry count kept from being fetched.
inline constexpr TrText szNoAttemptInfo{
    QT_TRANSLATE_NOOP("Strings", "Not fetched: Retries is negative, so no attempt was allowed")};
// Status while the run waits before the next attempt: seconds left (%1), the next attempt
// (%2) and the number of attempts allowed (%3).
inline constexpr TrText szRetryingFormat{
    QT_TRANSLATE_NOOP("Strings", "Retrying in %1 s (attempt %2 of %3)")};
// A text, then the reason that follows it.
inline constexpr TrText szReasonFormat{QT_TRANSLATE_NOOP("Strings", "%1: %2")};
inline constexpr TrText szErrorPageCaption{QT_TRANSLATE_NOOP("Strings", "Error page")};
// Info of an address whose transfer broke off: bytes that arrived (%1), the reason (%2).
inline constexpr TrText szBrokeOffFormat{QT_TRANSLATE_NOOP(
    "Strings", "Broke off after %1 bytes (%2). Starting it again continues its file")};

// Final status of an address: the number of bytes received.
inline constexpr TrText szDoneFormat{QT_TRANSLATE_NOOP("Strings", "Done: %1 bytes received")};
// The information text of the URL a quit stopped; %1 the bytes that arrived. The partial file
// stays, and starting the row again continues it.
inline constexpr TrText szStoppedAtQuitFormat{QT_TRANSLATE_NOOP(
    "Strings", "Stopped at quit after %1 bytes. Starting it again continues its file")};
// A URL that a download window held when Ferry last ended without a quit (a crash, a kill);
// %1 the bytes its file held at the last save.
inline constexpr TrText szInterruptedFormat{QT_TRANSLATE_NOOP(
    "Strings", "Interrupted after %1 bytes. Starting it again continues its file")};
// A cancelled URL whose partial file stays; %1 the bytes it holds.
inline constexpr TrText szCancelledPartFormat{QT_TRANSLATE_NOOP(
    "Strings", "Cancelled; its file holds %1 bytes. Starting it again continues it")};
// Before the reason why a finished file could not be confirmed on disk.
inline constexpr TrText szCannotFinishPrefix{QT_TRANSLATE_NOOP("Strings", "Cannot finish ")};
// The reason when the file a download wrote is no longer at its path.
inline constexpr TrText szFileVanished{
    QT_TRANSLATE_NOOP("Strings", "the file was removed or moved while it downloaded")};
// Sound played when a window has finished its addresses.
inline const QString szDoneSound = QStringLiteral("done");
// %1 the sound file chosen on the Downloads page that could not be played.
inline constexpr TrText szSoundFileUnplayable{QT_TRANSLATE_NOOP(
    "Strings", "the sound file %1 cannot be played; the built-in sound plays instead")};

// The window's fields before the run has figures.
inline const QString szElapsedInitial = QStringLiteral("0d 00:00:00");
inline constexpr TrText szRateLabel{QT_TRANSLATE_NOOP("Strings", "Rate (bit/s):")};
inline constexpr TrText szElapsedLabel{QT_TRANSLATE_NOOP("Strings", "Elapsed:")};
inline constexpr TrText szTimeLeftLabel{QT_TRANSLATE_NOOP("Strings", "Time left:")};
inline constexpr TrText szCancelButton{QT_TRANSLATE_NOOP("Strings", "Cancel")};
// What a screen reader calls the progress bar.
inline constexpr TrText szProgressName{QT_TRANSLATE_NOOP("Strings", "Progress")};

}  // namespace Strings
