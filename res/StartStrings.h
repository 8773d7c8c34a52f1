#pragma once

#include <QString>

// Texts of starting downloads and of the schedule dialog.
namespace Strings {

inline const QString szConfirmDownloadAll =
    QStringLiteral("No row is selected. Download every address in the queue now?");
inline const QString szConfirmScheduleAll =
    QStringLiteral("No row is selected. Schedule every address in the queue?");
// Info text of an address whose download window could not be opened.
inline const QString szWindowFailedInfo =
    QStringLiteral("Not started: the download window could not be opened");
// Info text of an address whose window could not start its worker; %1 the system's reason.
inline const QString szWorkerRefusedFormat =
    QStringLiteral("Not started: the system refused a thread for its download window (%1)");

inline const QString szScheduleTitle = QStringLiteral("Schedule");
inline const QString szScheduleDateLabel = QStringLiteral("&Date:");
inline const QString szScheduleTimeLabel = QStringLiteral("&Time:");
inline const QString szScheduleHint =
    QStringLiteral("The addresses start at this moment; a moment in the past starts them at once.");
inline const QString szSpinUpTip = QStringLiteral("Increase the hour or the minutes, or switch AM and PM");
inline const QString szSpinDownTip = QStringLiteral("Decrease the hour or the minutes, or switch AM and PM");

}  // namespace Strings
