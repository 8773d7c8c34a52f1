#pragma once

#include <QString>
#include <QStringList>

class CQueueView;

// Addresses handed over from outside the window (the session bus, `ferry --add`): trimmed and
// checked by IntakeCheck::handOverRefusal, added to the end of the queue, announced with the
// intake sound.
class UrlHandOver {
public:
    // False, and nothing added, when the address is refused.
    static bool add(CQueueView& view, const QString& url, const QString& comment);
    // Adds the taken addresses in their order, each with `comment`, in one insertion, and
    // sounds once. Returns the reason for each refused address; empty when all were added.
    static QStringList addAll(CQueueView& view, const QStringList& urls, const QString& comment);
    // Adds the addresses and downloads them at once through the Download command. Nothing is
    // added when one of them is refused; `refused` then names it and says why.
    static bool download(CQueueView& view, const QStringList& urls, const QString& comment,
                         QString& refused);
};
