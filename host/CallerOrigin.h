#pragma once

#include <QStringList>

// Who started the host, as the browser tells it on the command line: Chromium passes the
// calling extension's origin ("chrome-extension://ID/"), Firefox the path of the host
// manifest and then the calling add-on's id. Only Ferry's own extension is served.
class CallerOrigin {
public:
    // `arguments` without the program name.
    static bool isOwnExtension(const QStringList& arguments);
};
