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
// Why a queue file is refused before it is read.
inline const QString szIsAFolder = QStringLiteral("it is a folder, not a queue file");
// %1 the path, %2 the reason.
inline const QString szCannotOpenBecause = QStringLiteral("Cannot open %1: %2");
// %1 how many rows were skipped, %2 the reason of the first.
inline const QString szQueueRowsRefused =
    QStringLiteral("%1 rows of the queue file were not added. The first: %2");
// The saved queue of the state folder. %1 its path, %2 why it cannot be read, %3 the path it
// was moved to, %4 how many of its rows came back.
inline const QString szStateSetAside = QStringLiteral(
    "The saved queue %1 could not be read: %2.\nIt was moved aside to %3, and Ferry keeps the "
    "queue in a new file from now on.");
inline const QString szStateNotSetAside = QStringLiteral(
    "The saved queue %1 could not be read: %2.\nIt could not be moved aside either.");
// Follows the two texts above when rows were read before the damage; %1 how many.
inline const QString szStateRowsBack =
    QStringLiteral("\nThe %1 rows read before the damage are back in the queue.");
inline const QString szStateDamaged = QStringLiteral("it is damaged or incomplete");
// %1 the folder, %2 the system's reason.
inline const QString szStateFolderFailed =
    QStringLiteral("The queue could not be saved: the folder %1 cannot be created: %2");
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
