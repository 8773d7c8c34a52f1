/*
 * Holds the wording of a list of transfers as compile-time constants that keep only a pointer to
 * the English source. QT_TRANSLATE_NOOP marks each source for lupdate without translating it; the
 * lookup happens in TrText on every use, under the same "Strings" context. Texts with a %1 or %2
 * are templates that go through arg() before they are shown. The percent format is the exception:
 * a plain QString that is not translated.
 */
#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of the transfers list in the main window.
namespace Strings {

inline constexpr TrText szTransfersTitle{QT_TRANSLATE_NOOP("Strings", "Transfers")};
// Column headings.
inline constexpr TrText szTransferName{QT_TRANSLATE_NOOP("Strings", "Name")};
// Equal English sources share one translation, because TrText looks them up by context and source
// alone.
inline constexpr TrText szTransferState{QT_TRANSLATE_NOOP("Strings", "State")};
inline constexpr TrText szTransferProgress{QT_TRANSLATE_NOOP("Strings", "Progress")};
inline constexpr TrText szTransferSize{QT_TRANSLATE_NOOP("Strings", "Size")};
inline constexpr TrText szTransferRate{QT_TRANSLATE_NOOP("Strings", "Rate")};
inline constexpr TrText szTransferTimeLeft{QT_TRANSLATE_NOOP("Strings", "Time left")};

// States.
inline constexpr TrText szStateWaiting{QT_TRANSLATE_NOOP("Strings", "Waiting")};
inline constexpr TrText szStateConnecting{QT_TRANSLATE_NOOP("Strings", "Connecting")};
inline constexpr TrText szStateDownloading{QT_TRANSLATE_NOOP("Strings", "Downloading")};
// Complete as it stands, whereas szStateRetryingIn needs its number: arg(5) gives "Retrying in 5
// s".
inline constexpr TrText szStateRetrying{QT_TRANSLATE_NOOP("Strings", "Retrying")};
// %1 the seconds until the next attempt.
inline constexpr TrText szStateRetryingIn{QT_TRANSLATE_NOOP("Strings", "Retrying in %1 s")};
inline constexpr TrText szStateDone{QT_TRANSLATE_NOOP("Strings", "Done")};
inline constexpr TrText szStateFailed{QT_TRANSLATE_NOOP("Strings", "Failed")};
// %1 the reason.
inline constexpr TrText szStateFailedWith{QT_TRANSLATE_NOOP("Strings", "Failed: %1")};
inline constexpr TrText szStateCancelled{QT_TRANSLATE_NOOP("Strings", "Cancelled")};
inline constexpr TrText szStateWaitingForUser{
    QT_TRANSLATE_NOOP("Strings", "Waiting for you to close the message")};
inline constexpr TrText szStateWaitingForSlot{
    QT_TRANSLATE_NOOP("Strings", "Waiting for a free slot")};

// Size: the count received (%1) of the length (%2); a rate (%1 a size) per second.
inline constexpr TrText szSizeOfFormat{QT_TRANSLATE_NOOP("Strings", "%1 of %2")};
// A percentage (%1).
inline const QString szPercentFormat = QStringLiteral("%1%");

// The context menu.
inline constexpr TrText szTransferCancel{QT_TRANSLATE_NOOP("Strings", "&Cancel")};
// The letter after & is the entry's access key; the entries of this menu use C, O, F, A, D, R and
// L, so none clashes.
inline constexpr TrText szTransferOpen{QT_TRANSLATE_NOOP("Strings", "&Open File")};
inline constexpr TrText szTransferShow{QT_TRANSLATE_NOOP("Strings", "Show in &Folder")};
inline constexpr TrText szTransferCopy{QT_TRANSLATE_NOOP("Strings", "Copy &Address")};
// The ellipsis is not ASCII, so this header has to stay UTF-8, the encoding translate() expects of
// a source.
inline constexpr TrText szTransferLimit{QT_TRANSLATE_NOOP("Strings", "Limit Spee&d…")};
inline constexpr TrText szLimitSpeedTitle{QT_TRANSLATE_NOOP("Strings", "Limit Speed")};
inline constexpr TrText szLimitSpeedLabel{QT_TRANSLATE_NOOP(
    "Strings", "Most KiB per second for this download window (0 = no limit of its own):")};
inline constexpr TrText szTransferRemove{QT_TRANSLATE_NOOP("Strings", "&Remove from List")};
inline constexpr TrText szTransferClear{QT_TRANSLATE_NOOP("Strings", "C&lear Finished")};

// %1 the path of the history file.
inline constexpr TrText szCannotWriteHistory{
    QT_TRANSLATE_NOOP("Strings", "The transfers list could not be saved to %1")};
// A translation must keep the %1, since arg() fills the marker in the translated text and the path
// would otherwise be missing.
inline constexpr TrText szCannotReadHistory{
    QT_TRANSLATE_NOOP("Strings", "The transfers list in %1 is damaged and was not read")};
// %1 the path that could not be opened.
inline constexpr TrText szCannotOpenFile{QT_TRANSLATE_NOOP("Strings", "%1 could not be opened.")};

}  // namespace Strings
