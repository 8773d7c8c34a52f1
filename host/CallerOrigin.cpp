/*
 * A first argument with the Chromium scheme is decided by that argument alone; otherwise the
 * second must match.
 */
#include "host/CallerOrigin.h"

#include "app/BrowserExtensionIds.h"

bool CallerOrigin::isOwnExtension(const QStringList& arguments) {
    if (arguments.value(0).startsWith(QLatin1StringView("chrome-extension://")))
        return arguments.value(0) == BrowserExtensionIds::kChromiumOrigin;
    return arguments.size() >= 2 && arguments.at(1) == BrowserExtensionIds::kGeckoId;
}
