#pragma once

#include <QString>
#include <QStringList>

class CQueueView;

// Addresses handed over from outside the window (the session bus, `ferry --add`): trimmed and
// checked like a dropped address (IntakeCheck::handOverRefusal), added to the end of the queue,
// announced with the intake sound.
class UrlHandOver {
public:
    // False, and nothing added, when the check refuses the address or its comment; `reason`
    // (when given) then says why.
    static bool add(CQueueView& view, const QString& url, const QString& comment,
                    QString* reason = nullptr);
    // Adds the addresses (each checked and trimmed as by add()) and downloads them at once
    // through the Download command. Nothing is added when one of them is refused; `refused`
    // then says which and why.
    static bool download(CQueueView& view, const QStringList& urls, const QString& comment, QString& refused);
};
