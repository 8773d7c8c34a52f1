#pragma once

#include <QString>

class CQueueView;

// Addresses handed over from outside the window (the session bus, `ferry --add`): parsed like a
// dropped address, added to the end of the queue, announced with the intake sound.
class UrlHandOver {
public:
    // False, and nothing added, when the text is not a URL with a scheme and a host.
    static bool add(CQueueView& view, const QString& url, const QString& comment);
};
