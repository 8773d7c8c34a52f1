#pragma once

#include <QString>

// Texts of the desktop notifications at the end of a download window's run.
namespace Strings {

inline const QString szNotifyDoneOne = QStringLiteral("Download finished");
inline const QString szNotifyDoneMany = QStringLiteral("Downloads finished");
inline const QString szNotifyFailedOne = QStringLiteral("Download failed");
inline const QString szNotifyFailedMany = QStringLiteral("Downloads failed");
// %1 the number of files that arrived.
inline const QString szNotifyDoneCount = QStringLiteral("%1 files downloaded");
// %1 the file name, %2 the reason.
inline const QString szNotifyFailure = QStringLiteral("%1: %2");
// %1 files arrived, %2 failed, %3 the first failure.
inline const QString szNotifyMixed = QStringLiteral("%1 downloaded, %2 failed; %3");
// The actions offered where the notification server has them.
inline const QString szNotifyOpen = QStringLiteral("Open");
inline const QString szNotifyShow = QStringLiteral("Show in folder");

}  // namespace Strings
