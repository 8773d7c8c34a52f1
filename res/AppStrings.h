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
// Name of the sound file offered first by the sound picker.
inline const QString szDefaultSoundFile = QStringLiteral("done.wav");

}  // namespace Strings
