#pragma once

#include <QString>
#include <QStringList>

class CQueueView;

// The ways the user hands addresses to the queue: pasted text (any number of addresses),
// dropped text (one address) and the add-address dialog. Every address passes IntakeCheck
// (trimmed; no control character; a length limit); pasted and dropped text must also parse as
// a URL, typed text need not.
class UrlIntake {
public:
    explicit UrlIntake(CQueueView& view) : m_view(view) {}

    // Adds every address of the text that parses, in one insertion; refused items are skipped.
    // The paste sounds once: the refused sound (or a beep) when any item was refused, else the
    // added sound.
    void paste(const QString& text);
    // Decides at once whether the dropped text is taken. The message for a refused drop, the
    // comment question and the new row follow from the event loop, so the dragging program is
    // never kept waiting on a dialog.
    bool drop(const QString& text);
    // Runs the add-address dialog and adds its address, trimmed, on OK.
    void addTyped();

    // The part of an address after its last suffix separator: the name the comment dialog shows.
    static QString captionSuffix(const QString& url);

private:
    QString askComment(const QString& url);
    static void announce(bool sounds, bool refused, bool added);
    void showRefusals(const QStringList& refusals);

    CQueueView& m_view;
};
