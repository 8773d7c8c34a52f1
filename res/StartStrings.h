#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of starting downloads and of the schedule dialog.
namespace Strings {

inline constexpr TrText szConfirmDownloadAll{
    QT_TRANSLATE_NOOP("Strings", "No row is selected. Download every address in the queue now?")};
inline constexpr TrText szConfirmScheduleAll{
    QT_TRANSLATE_NOOP("Strings", "No row is selected. Schedule every address in the queue?")};
// Info text of an address whose download window could not be opened.
inline constexpr TrText szWindowFailedInfo{
    QT_TRANSLATE_NOOP("Strings", "Not started: the download window could not be opened")};
// Info text of an address whose window could not start its worker; %1 the system's reason.
inline constexpr TrText szWorkerRefusedFormat{QT_TRANSLATE_NOOP(
    "Strings", "Not started: the system refused a thread for its download window (%1)")};

inline constexpr TrText szScheduleTitle{QT_TRANSLATE_NOOP("Strings", "Schedule")};
inline constexpr TrText szScheduleDateLabel{QT_TRANSLATE_NOOP("Strings", "&Date:")};
inline constexpr TrText szScheduleTimeLabel{QT_TRANSLATE_NOOP("Strings", "&Time:")};
inline constexpr TrText szScheduleHint{QT_TRANSLATE_NOOP(
    "Strings", "The addresses start at this moment; a moment in the past starts them at once.")};
inline constexpr TrText szSpinUpTip{
    QT_TRANSLATE_NOOP("Strings", "Increase the hour or the minutes, or switch AM and PM")};
inline constexpr TrText szSpinDownTip{
    QT_TRANSLATE_NOOP("Strings", "Decrease the hour or the minutes, or switch AM and PM")};

}  // namespace Strings
