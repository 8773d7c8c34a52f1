/*
 * Reduces server text to short, readable plain text. HTML is first stripped of its tags and then
 * has its character references decoded; from there it takes the same path as other text: control
 * characters out, blanks and empty lines tidied, length cut. The steps keep no state between
 * calls, but their order matters, since each relies on what the one before has removed.
 */
#include "platform/ServerText.h"

#include <QRegularExpression>

namespace {

const QChar kEllipsis(0x2026);

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Control characters (C0, DEL, C1) and the line and paragraph separators become blanks; a
// carriage return before a line feed goes, any other one becomes a line break.
QString withoutControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') continue;
            out += u'\n';
        } else if (c != u'\n' &&
                   (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                    c == QChar::ParagraphSeparator || c.category() == QChar::Other_Format)) {
            // Format characters include zero-width marks and bidirectional overrides, which could
            // hide or reorder what the user reads.
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Blanks collapsed, lines trimmed, at most one empty line in a row, none at the ends.
QString tidied(const QString& text) {
    QStringList lines;
    // Starts true so that leading empty lines are dropped like repeated ones: "\na\n\n\nb" gives
    // "a\n\nb".
    bool lastEmpty = true;
    for (const QString& raw : text.split(u'\n')) {
        QString line;
        for (const QChar c : raw) {
            if (isBlank(c) && (line.isEmpty() || isBlank(line.back()))) continue;
            line += isBlank(c) ? QChar(u' ') : c;
        }
        line = line.trimmed();
        if (line.isEmpty() && lastEmpty) continue;
        lines << line;
        lastEmpty = line.isEmpty();
    }
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines.join(u'\n');
}

QString decodedEntities(const QString& text) {
    static const QRegularExpression numeric(QStringLiteral("&#(x[0-9a-fA-F]{1,6}|[0-9]{1,7});"));
    QString out;
    qsizetype from = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).sliced(from, m.capturedStart() - from);
        const QString digits = m.captured(1);
        bool ok = false;
        const uint code =
            digits.startsWith(u'x') ? digits.mid(1).toUInt(&ok, 16) : digits.toUInt(&ok);
        const char32_t ch = char32_t(code);
        // "&#65;" becomes "A", while a number that is no printable character, such as "&#7;",
        // becomes a blank.
        out += ok && QChar::isPrint(ch) ? QString::fromUcs4(&ch, 1) : QStringLiteral(" ");
        from = m.capturedEnd();
    }
    out += QStringView(text).sliced(from);
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Comes last, or "&amp;lt;" would turn into "<" instead of the "&lt;" the page shows.
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

}  // namespace

QString ServerText::plain(const QString& text, int maxChars) {
    QString out = tidied(withoutControls(text));
    if (maxChars > 0 && out.size() > maxChars) {
        // One place is kept for the ellipsis: 250 characters with a limit of 200 give at most 199
        // and the ellipsis. A limit of 0 or less cuts nothing.
        qsizetype cut = maxChars - 1;
        if (cut > 0 && out[cut - 1].isHighSurrogate()) --cut;  // never half a character
        out = out.left(cut).trimmed() + kEllipsis;
    }
    return out;
}

QString ServerText::fromHtml(const QString& html, int maxChars) {
    // An unclosed comment or script runs to the end of the text, so a page cut short doesn't show
    // its code.
    static const QRegularExpression hidden(
        QStringLiteral("<!--.*?(-->|$)|<(script|style|head)\\b.*?(</\\2\\s*>|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression blockEnd(
        QStringLiteral("<(br|/?p|/?div|/?h[1-6]|/?li|/?tr|/?title|hr|/?pre|/?center)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*(>|$)"));
    QString text = html;
    text.replace(hidden, QStringLiteral(" "));
    // Line breaks in the source are only blanks in HTML; they must go before the block ends add
    // the real ones.
    text.replace(u'\n', u' ');
    text.replace(blockEnd, QStringLiteral("\n"));
    text.replace(tag, QString());
    // Decoding waits until the tags are gone, so "&lt;b&gt;" stays visible as "<b>".
    return plain(decodedEntities(text), maxChars);
}

bool ServerText::looksLikeHtml(const QString& text) {
    for (const QChar c : text) {
        if (c.isSpace()) continue;
        return c == u'<';
    }
    // Empty or all-blank text doesn't count as HTML.
    return false;
}
