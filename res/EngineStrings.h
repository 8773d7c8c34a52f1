#pragma once

#include <QString>

// Texts of the download window and the download run.
namespace Strings {

// Window caption: the prefix, then the file name; a retry adds the separator and the attempt.
inline const QString szCaptionPrefix = QStringLiteral("Downloading ");
inline const QString szRetrySeparator = QStringLiteral(" - retry ");
// Caption while the length is known: the percentage (%1), then the file name (%2).
inline const QString szPercentCaptionFormat = QStringLiteral("%1% - %2");
// The window's caption before the run names its first file.
inline const QString szDownloadCaption = QStringLiteral("Download");
// Status while the connection is made: the prefix, the server name, then "...".
inline const QString szConnectPrefix = QStringLiteral("Connecting to ");
// Put before a local path that refused the data, then ": " and the reason.
inline const QString szCannotWritePrefix = QStringLiteral("Cannot write ");

inline const QString szUnsupportedMessage = QStringLiteral(
    "This address cannot be fetched: only HTTP, HTTPS and FTP addresses can be downloaded, and "
    "through a proxy only those. The address has been put back into the queue.");
inline const QString szUnsupportedInfo = QStringLiteral("Not an HTTP, HTTPS or FTP address");
inline const QString szErrorPageInfo = QStringLiteral("The server sent an error page");
// The same with the reply's HTTP status (%1).
inline const QString szErrorPageStatusFormat =
    QStringLiteral("The server sent an error page (HTTP status %1)");
// Info of an address that a negative retry count kept from being fetched.
inline const QString szNoAttemptInfo =
    QStringLiteral("Not fetched: Retries is negative, so no attempt was allowed");
// Status while the run waits before the next attempt: seconds left (%1), the next attempt
// (%2) and the number of attempts allowed (%3).
inline const QString szRetryingFormat = QStringLiteral("Retrying in %1 s (attempt %2 of %3)");
// A text, then the reason that follows it.
inline const QString szReasonFormat = QStringLiteral("%1: %2");
inline const QString szErrorPageCaption = QStringLiteral("Error page");
// Info of an address whose transfer broke off: bytes that arrived (%1), the reason (%2).
inline const QString szBrokeOffFormat = QStringLiteral(
    "Broke off after %1 bytes (%2). Download it again with existing files set to resume to "
    "finish it");

// Final status of an address: the number of bytes received.
inline const QString szDoneFormat = QStringLiteral("Done: %1 bytes received");
// Sound played when a window has finished its addresses.
inline const QString szDoneSound = QStringLiteral("done");
// %1 the sound file chosen on the Downloads page that could not be played.
inline const QString szSoundFileUnplayable =
    QStringLiteral("the sound file %1 cannot be played; the built-in sound plays instead");

// The window's fields before the run has figures.
inline const QString szElapsedInitial = QStringLiteral("0d 00:00:00");
inline const QString szRateLabel = QStringLiteral("Rate (bit/s):");
inline const QString szElapsedLabel = QStringLiteral("Elapsed:");
inline const QString szTimeLeftLabel = QStringLiteral("Time left:");
inline const QString szCancelButton = QStringLiteral("Cancel");
// What a screen reader calls the progress bar.
inline const QString szProgressName = QStringLiteral("Progress");

}  // namespace Strings
