#pragma once

#include <QString>

// The one check every address and comment passes on its way into the queue, whatever brought
// it (paste, drop, the add-address dialog, a queue file, the session bus, `ferry --add`). The
// address is trimmed of surrounding white space as pasted text is cut; an address holding a
// control character or a direction mark, an address with a space before its path, and an
// address or comment longer than kMaxBytes, is refused with a reason the user can act on.
// Spaces in the path, query or fragment are percent-encoded in place, as browsers send them.
class IntakeCheck {
public:
    // The longest address or comment taken, counted in bytes of UTF-8.
    static constexpr qsizetype kMaxBytes = 64 * 1024;

    // Trims `url` in place; an empty text when the address and its comment may enter the
    // queue, otherwise the reason they may not.
    static QString refusal(QString& url, const QString& comment);
    // As refusal(), and the address must also parse as a URL with a scheme and a host: the
    // rule for addresses handed in from outside the window.
    static QString handOverRefusal(QString& url, const QString& comment);

    // `text` with every control character and line or paragraph separator replaced by a
    // space, so that it stays one line wherever a line is written.
    static QString singleLine(const QString& text);
    // True for the characters that singleLine() replaces.
    static bool breaksLine(QChar c);
    // True for the invisible marks that change the direction of the text around them (U+200E,
    // U+200F, U+202A to U+202E, U+2066 to U+2069): they can make an address read as another.
    static bool isDirectionMark(QChar c);
    // `text` with every direction mark written out visibly as "[U+202E]"; used for comments,
    // which may hold them, and in messages that show an address.
    static QString visibleMarks(const QString& text);
};
