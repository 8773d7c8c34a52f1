#pragma once

#include <QString>

// Texts of the queue view.
namespace Strings {

inline const QString szColumnUrl = QStringLiteral("Address");
inline const QString szColumnInfo = QStringLiteral("Information");
inline const QString szColumnComment = QStringLiteral("Comment");
inline const QString szPendingInfo = QStringLiteral("Waiting");
inline const QString szStartedInfo = QStringLiteral("Started");

// Queue file, schedule text and download log.
inline const QString szQueueFileExt = QStringLiteral("fq");
inline const QString szQueueSaveFilter = QStringLiteral("Queue files (*.fq);;All files (*)");
inline const QString szQueueOpenFilter = QStringLiteral("Queue files (*.fq);;All files (*)");
inline const QString szSaveQueueCaption = QStringLiteral("Save Queue");
inline const QString szOpenQueueCaption = QStringLiteral("Open Queue");
// Put before a path or an address that cannot be opened.
inline const QString szCannotOpenPrefix = QStringLiteral("Cannot open ");
inline const QString szQueueReadError = QStringLiteral(
    "The queue file is damaged or incomplete. The addresses read before the damage were added "
    "to the queue.");
// %1 the path, %2 the system's reason.
inline const QString szQueueWriteError =
    QStringLiteral("The queue could not be saved to %1: %2\nA file that was there is unchanged.");
// A row counts as scheduled exactly when its info text contains the marker, so the marker
// must appear in every text of szScheduleFormat and in no other info text.
inline const QString szScheduleMarker = QStringLiteral("Scheduled for ");
// A QDateTime format of local time; the quoted part is the marker.
inline const QString szScheduleFormat = QStringLiteral("'Scheduled for 'yyyy-MM-dd HH:mm:ss");
// What a screen reader calls the queue list.
inline const QString szQueueName = QStringLiteral("Queue");
inline const QString szLogSeparator = QStringLiteral("\t");
// %1 the path of the log file, %2 the system's reason.
inline const QString szLogWriteError =
    QStringLiteral("A line could not be added to the log file %1: %2");

}  // namespace Strings
