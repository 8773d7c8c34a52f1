#pragma once

#include <QString>

#include "res/TrText.h"

// Texts of the desktop notifications at the end of a download window's run.
namespace Strings {

inline constexpr TrText szNotifyDoneOne{QT_TRANSLATE_NOOP("Strings", "Download finished")};
inline constexpr TrText szNotifyDoneMany{QT_TRANSLATE_NOOP("Strings", "Downloads finished")};
inline constexpr TrText szNotifyFailedOne{QT_TRANSLATE_NOOP("Strings", "Download failed")};
inline constexpr TrText szNotifyFailedMany{QT_TRANSLATE_NOOP("Strings", "Downloads failed")};
// %1 the number of files that arrived.
inline constexpr TrText szNotifyDoneCount{QT_TRANSLATE_NOOP("Strings", "%1 files downloaded")};
// %1 the file name, %2 the reason.
inline const QString szNotifyFailure = QStringLiteral("%1: %2");
// %1 files arrived, %2 failed, %3 the first failure.
inline constexpr TrText szNotifyMixed{QT_TRANSLATE_NOOP("Strings", "%1 downloaded, %2 failed; %3")};
// The actions offered where the notification server has them.
inline constexpr TrText szNotifyOpen{QT_TRANSLATE_NOOP("Strings", "Open")};
inline constexpr TrText szNotifyShow{QT_TRANSLATE_NOOP("Strings", "Show in folder")};

}  // namespace Strings
