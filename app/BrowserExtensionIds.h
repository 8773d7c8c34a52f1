#pragma once

#include <QString>

// Who Ferry's browser extension is to each browser (the ids come from the build, which reads
// them from the extension's manifest): the only caller that the native-messaging host serves.
namespace BrowserExtensionIds {

inline const QString kChromiumOrigin =
    QStringLiteral("chrome-extension://" FERRY_CHROMIUM_EXTENSION_ID "/");
inline const QString kGeckoId = QStringLiteral(FERRY_GECKO_EXTENSION_ID);

}  // namespace BrowserExtensionIds
