#pragma once

#include <QString>

// Text that came from a server (an error page, a header, a reply line), made fit to be shown
// to the user: plain text, without control characters, cut to a length a dialog can hold.
class ServerText {
public:
    static constexpr int kReasonChars = 200;  // a reason in a status line or information text
    static constexpr int kPageChars = 600;    // an error page in a message box

    // Control characters become blanks, except line breaks (at most one empty line in a row);
    // runs of blanks become one; the text is cut at `maxChars` with an ellipsis.
    static QString plain(const QString& text, int maxChars);
    // The readable text of an HTML page: comments, scripts, styles and tags removed, the common
    // character references decoded, block ends turned into line breaks; then as plain().
    static QString fromHtml(const QString& html, int maxChars);
    // Whether a page text looks like HTML (its first non-blank character opens a tag).
    static bool looksLikeHtml(const QString& text);
};
