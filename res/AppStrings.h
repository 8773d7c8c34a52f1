#pragma once

#include <QString>

// Texts of the application shell that the user sees.
namespace Strings {

inline const QString szAppTitle = QStringLiteral("Ferry");
// Resource 104: the network library could not be initialised.
inline const QString szNetworkInitFailed =
    QStringLiteral("The network library could not be initialised. Ferry cannot start.");
// Resource 100: the automation service could not be initialised.
inline const QString szAutomationInitFailed = QStringLiteral(
    "Ferry cannot run as an automation service: the session bus is not available.");
inline const QString szNoDisplay =
    QStringLiteral("No display is set; Ferry starts on the offscreen platform.");
// An address handed in over the session bus or `ferry --add` that is not a URL.
inline const QString szHandOverRefused = QStringLiteral("Not an address Ferry can download: %1");
// %1 the length of the text, %2 the most that is taken.
inline const QString szHandOverTooLong =
    QStringLiteral("An address of %1 characters was not added: the most Ferry takes is %2.");
// %1 how many addresses were handed over without an answer.
inline const QString szHandOverLost = QStringLiteral(
    "The running Ferry closed before it answered; %1 addresses may not have been added.");
inline const QString szHandOverCommentTooLong =
    QStringLiteral("A comment of %1 characters was not added: the most Ferry takes is %2.");
// A queue file opened while Ferry runs: its rows were added to the running Ferry's queue.
inline const QString szDownloadHandedFile = QStringLiteral("Download the %1 addresses of %2 now?");
// The settings file: why it was not read at start, why a page's settings were not written.
inline const QString szProfileUnreadable = QStringLiteral(
    "The settings file %1 cannot be read (%2). Ferry runs with the default settings and does "
    "not save over that file; make it readable and start Ferry again.");
inline const QString szProfileExposed = QStringLiteral(
    "The settings file %1 can be read by other users. It may hold your proxy login; make it "
    "readable only by you (chmod 600).");
inline const QString szProfileNotReadSoNotWritten =
    QStringLiteral("%1 could not be read at start (%2), so Ferry does not write over it.");
inline const QString szProfileReadOnly =
    QStringLiteral("%1 is read-only: its permissions allow no writing.");
inline const QString szNotARegularFile = QStringLiteral("it is not a regular file");
inline const QString szProfileWriteFailed = QStringLiteral("%1 could not be written: %2.");
// Name of the sound file offered first by the sound picker.
inline const QString szDefaultSoundFile = QStringLiteral("done.wav");

}  // namespace Strings
