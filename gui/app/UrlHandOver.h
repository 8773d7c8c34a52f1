#pragma once

#include <QString>
#include <QStringList>

class CQueueView;

// Addresses handed over from outside the window (the session bus, `ferry --add`): parsed like a
// dropped address, added to the end of the queue, announced with the intake sound.
class UrlHandOver {
public:
    // False, and nothing added, when the text is not a URL with a scheme and a host.
    static bool add(CQueueView& view, const QString& url, const QString& comment);
    // Adds the addresses and downloads them at once through the Download command. Nothing is
    // added when one of them is not a URL; it is named in `refused`.
    static bool download(CQueueView& view, const QStringList& urls, const QString& comment, QString& refused);
};
