#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "queue/QueueRow.h"

class CQueueView;

// Addresses handed over from outside the window (the session bus, `ferry --add`): trimmed and
// checked by IntakeCheck::handOverRefusal, added to the end of the queue, announced with the
// intake sound. The checks touch no widget, so the bus thread makes them; the rows are added
// on the user-interface thread.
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

    // Any thread: the rows of the addresses that pass, in their order; `refused` gets the
    // reason for each one that does not.
    static std::vector<QueueRow> take(const QStringList& urls, const QString& comment,
                                      QStringList& refused);
    // Any thread: the rows of all the addresses, or false with the first one's reason.
    static bool takeEvery(const QStringList& urls, const QString& comment,
                          std::vector<QueueRow>& rows, QString& refused);
    // Adds rows that passed, in one insertion, with the intake sound when `sound` is set.
    static void addTaken(CQueueView& view, std::vector<QueueRow> rows, bool sound = true);
    // Adds rows that passed and downloads them at once.
    static void downloadTaken(CQueueView& view, std::vector<QueueRow> rows);
};
