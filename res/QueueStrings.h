#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of the queue view.
namespace Strings {

inline constexpr TrText szColumnUrl{QT_TRANSLATE_NOOP("Strings", "Address")};
inline constexpr TrText szColumnInfo{QT_TRANSLATE_NOOP("Strings", "Information")};
inline constexpr TrText szColumnComment{QT_TRANSLATE_NOOP("Strings", "Comment")};
inline constexpr TrText szPendingInfo{QT_TRANSLATE_NOOP("Strings", "Waiting")};
inline constexpr TrText szStartedInfo{QT_TRANSLATE_NOOP("Strings", "Started")};

// Queue file, schedule text and download log.
inline const QString szQueueFileExt = QStringLiteral("fq");
inline constexpr TrText szQueueSaveFilter{
    QT_TRANSLATE_NOOP("Strings", "Queue files (*.fq);;All files (*)")};
inline constexpr TrText szQueueOpenFilter{
    QT_TRANSLATE_NOOP("Strings", "Queue files (*.fq);;All files (*)")};
inline constexpr TrText szSaveQueueCaption{QT_TRANSLATE_NOOP("Strings", "Save Queue")};
inline constexpr TrText szOpenQueueCaption{QT_TRANSLATE_NOOP("Strings", "Open Queue")};
// Put before a path or an address that cannot be opened.
inline constexpr TrText szCannotOpenPrefix{QT_TRANSLATE_NOOP("Strings", "Cannot open ")};
inline constexpr TrText szQueueReadError{QT_TRANSLATE_NOOP(
    "Strings",
    "The queue file is damaged or incomplete. The addresses read before the damage were added "
    "to the queue.")};
// Why a queue file is refused before it is read.
inline constexpr TrText szIsAFolder{
    QT_TRANSLATE_NOOP("Strings", "it is a folder, not a queue file")};
// %1 the path, %2 the reason.
inline constexpr TrText szCannotOpenBecause{QT_TRANSLATE_NOOP("Strings", "Cannot open %1: %2")};
// %1 how many rows were skipped, %2 the reason of the first.
inline constexpr TrText szQueueRowsRefused{
    QT_TRANSLATE_NOOP("Strings", "%1 rows of the queue file were not added. The first: %2")};
// The saved queue of the state folder. %1 its path, %2 why it cannot be read, %3 the path it
// was moved to, %4 how many of its rows came back.
inline constexpr TrText szStateSetAside{QT_TRANSLATE_NOOP(
    "Strings",
    "The saved queue %1 could not be read: %2.\nIt was moved aside to %3, and Ferry keeps the "
    "queue in a new file from now on.")};
inline constexpr TrText szStateNotSetAside{QT_TRANSLATE_NOOP(
    "Strings", "The saved queue %1 could not be read: %2.\nIt could not be moved aside either.")};
// Follows the two texts above when rows were read before the damage; %1 how many.
inline constexpr TrText szStateRowsBack{
    QT_TRANSLATE_NOOP("Strings", "\nThe %1 rows read before the damage are back in the queue.")};
inline constexpr TrText szStateDamaged{QT_TRANSLATE_NOOP("Strings", "it is damaged or incomplete")};
// %1 the folder, %2 the system's reason.
inline constexpr TrText szStateFolderFailed{QT_TRANSLATE_NOOP(
    "Strings", "The queue could not be saved: the folder %1 cannot be created: %2")};
// Why nothing is kept in the state folder: no home folder, or another Ferry keeps it.
inline constexpr TrText szNoHomeFolder{QT_TRANSLATE_NOOP(
    "Strings", "there is no home folder (HOME is not set and the user has none)")};
inline constexpr TrText szStateLockedElsewhere{
    QT_TRANSLATE_NOOP("Strings", "another Ferry that is running keeps the saved state there")};
// At start: the state lock is another process's; %1 the state folder, %2 its process id.
inline constexpr TrText szStateKeptElsewhere{QT_TRANSLATE_NOOP(
    "Strings",
    "Another Ferry (process %2) keeps the saved queue in %1; this Ferry neither restores nor "
    "saves it.")};
// At start: the state lock could not be taken; %1 the lock file, %2 the system's reason.
inline constexpr TrText szStateLockFailed{
    QT_TRANSLATE_NOOP("Strings", "The lock %1 of the saved queue cannot be taken: %2")};
// %1 the path, %2 the system's reason.
inline constexpr TrText szQueueWriteError{QT_TRANSLATE_NOOP(
    "Strings", "The queue could not be saved to %1: %2\nA file that was there is unchanged.")};
// A row counts as scheduled exactly when its info text contains the marker, so the marker
// must appear in every text of szScheduleFormat and in no other info text.
inline const QString szScheduleMarker = QStringLiteral("Scheduled for ");
// A QDateTime format of local time; the quoted part is the marker.
inline const QString szScheduleFormat = QStringLiteral("'Scheduled for 'yyyy-MM-dd HH:mm:ss");
// What a screen reader calls the queue list.
inline constexpr TrText szQueueName{QT_TRANSLATE_NOOP("Strings", "Queue")};
inline const QString szLogSeparator = QStringLiteral("\t");
// %1 the path of the log file, %2 the system's reason.
inline constexpr TrText szLogWriteError{
    QT_TRANSLATE_NOOP("Strings", "A line could not be added to the log file %1: %2")};

}  // namespace Strings
