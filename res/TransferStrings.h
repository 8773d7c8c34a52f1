#pragma once

#include <QString>

// Texts of the transfers list in the main window.
namespace Strings {

inline const QString szTransfersTitle = QStringLiteral("Transfers");
// Column headings.
inline const QString szTransferName = QStringLiteral("Name");
inline const QString szTransferState = QStringLiteral("State");
inline const QString szTransferProgress = QStringLiteral("Progress");
inline const QString szTransferSize = QStringLiteral("Size");
inline const QString szTransferRate = QStringLiteral("Rate");
inline const QString szTransferTimeLeft = QStringLiteral("Time left");

// States.
inline const QString szStateWaiting = QStringLiteral("Waiting");
inline const QString szStateConnecting = QStringLiteral("Connecting");
inline const QString szStateDownloading = QStringLiteral("Downloading");
inline const QString szStateRetrying = QStringLiteral("Retrying");
// %1 the seconds until the next attempt.
inline const QString szStateRetryingIn = QStringLiteral("Retrying in %1 s");
inline const QString szStateDone = QStringLiteral("Done");
inline const QString szStateFailed = QStringLiteral("Failed");
// %1 the reason.
inline const QString szStateFailedWith = QStringLiteral("Failed: %1");
inline const QString szStateCancelled = QStringLiteral("Cancelled");

// Size: the count received (%1) of the length (%2); a rate (%1 a size) per second.
inline const QString szSizeOfFormat = QStringLiteral("%1 of %2");
inline const QString szRateFormat = QStringLiteral("%1/s");
// A percentage (%1).
inline const QString szPercentFormat = QStringLiteral("%1%");

// The context menu.
inline const QString szTransferCancel = QStringLiteral("&Cancel");
inline const QString szTransferOpen = QStringLiteral("&Open File");
inline const QString szTransferShow = QStringLiteral("Show in &Folder");
inline const QString szTransferCopy = QStringLiteral("Copy &Address");
inline const QString szTransferRemove = QStringLiteral("&Remove from List");
inline const QString szTransferClear = QStringLiteral("C&lear Finished");

// %1 the path of the history file.
inline const QString szCannotWriteHistory =
    QStringLiteral("The transfers list could not be saved to %1");
inline const QString szCannotReadHistory =
    QStringLiteral("The transfers list in %1 is damaged and was not read");
// %1 the path that could not be opened.
inline const QString szCannotOpenFile = QStringLiteral("%1 could not be opened.");

}  // namespace Strings
