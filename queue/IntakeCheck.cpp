#include "queue/IntakeCheck.h"

#include <QStringView>
#include <algorithm>

#include "platform/ParseUrl.h"
#include "res/IntakeStrings.h"

namespace {

// The length in bytes of UTF-8, counted only as far as the limit needs.
bool longerThanLimit(QStringView text) {
    if (text.size() <= IntakeCheck::kMaxBytes / 3) return false;
    if (text.size() > IntakeCheck::kMaxBytes) return true;
    return text.toUtf8().size() > IntakeCheck::kMaxBytes;
}

// The address as the message shows it: on one line, its direction marks visible, and cut
// where it would fill the screen.
QString shownAddress(const QString& url) {
    constexpr qsizetype kShown = 200;
    const QString line = IntakeCheck::visibleMarks(IntakeCheck::singleLine(url));
    return line.size() <= kShown ? line : line.left(kShown) + QStringLiteral("...");
}

QString codeOf(QChar c) {
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

QString controlCharacterRefusal(const QString& url) {
    for (qsizetype i = 0; i < url.size(); ++i) {
        if (IntakeCheck::breaksLine(url[i]))
            return Strings::szControlCharacterRefused.arg(codeOf(url[i]))
                .arg(i + 1)
                .arg(shownAddress(url));
        if (IntakeCheck::isDirectionMark(url[i]))
            return Strings::szDirectionMarkRefused.arg(codeOf(url[i]))
                .arg(i + 1)
                .arg(shownAddress(url));
    }
    return QString();
}

// Where the path begins: after the scheme's "//" and the host, at the first '/', '?' or '#'.
qsizetype pathStart(const QString& url, qsizetype scheme) {
    qsizetype at = scheme + 3;
    while (at < url.size() && url[at] != u'/' && url[at] != u'?' && url[at] != u'#') ++at;
    return at;
}

// Percent-encodes the spaces of the path and after (UTF-8, as browsers send them); a space
// before the path, where the host is, is refused. A text without a scheme is no address yet
// and is left to the parse.
QString encodeSpaces(QString& url) {
    if (std::none_of(url.cbegin(), url.cend(), [](QChar c) { return c.isSpace(); })) return {};
    const qsizetype scheme = url.indexOf(QStringLiteral("://"));
    if (scheme < 0) return {};
    const qsizetype path = pathStart(url, scheme);
    for (qsizetype i = 0; i < path; ++i) {
        if (url[i].isSpace())
            return Strings::szSpaceBeforePathRefused.arg(i + 1).arg(shownAddress(url));
    }
    QString encoded = url.left(path);
    for (qsizetype i = path; i < url.size(); ++i) {
        if (!url[i].isSpace()) {
            encoded += url[i];
            continue;
        }
        for (const char byte : QString(url[i]).toUtf8())
            encoded += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    url = encoded;
    return {};
}

}  // namespace

bool IntakeCheck::breaksLine(QChar c) {
    // Of the first 128 characters only the controls, 0 to 31 and 127, break a line; asking the
    // character tables only beyond them keeps the check cheap for the usual address.
    if (c.unicode() < 0x80) return c.unicode() < 0x20 || c.unicode() == 0x7F;
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

QString IntakeCheck::refusal(QString& url, const QString& comment) {
    url = url.trimmed();
    if (longerThanLimit(url))
        return Strings::szAddressTooLong.arg(url.toUtf8().size()).arg(kMaxBytes);
    if (longerThanLimit(comment))
        return Strings::szCommentTooLong.arg(comment.toUtf8().size()).arg(kMaxBytes);
    QString reason = controlCharacterRefusal(url);
    if (reason.isEmpty()) reason = encodeSpaces(url);
    if (reason.isEmpty() && longerThanLimit(url))
        return Strings::szAddressTooLong.arg(url.toUtf8().size()).arg(kMaxBytes);
    return reason;
}

QString IntakeCheck::handOverRefusal(QString& url, const QString& comment) {
    QString reason = refusal(url, comment);
    if (!reason.isEmpty()) return reason;
    ParsedUrl parsed;
    if (url.isEmpty() || !ParseUrl(url, parsed)) return Strings::szBadUrl.arg(shownAddress(url));
    return QString();
}

bool IntakeCheck::isDirectionMark(QChar c) {
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

QString IntakeCheck::visibleMarks(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(), isDirectionMark)) return text;
    QString shown;
    shown.reserve(text.size() + 16);
    for (QChar c : text) {
        if (isDirectionMark(c))
            shown += u'[' + codeOf(c) + u']';
        else
            shown += c;
    }
    return shown;
}

QString IntakeCheck::singleLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (breaksLine(c)) c = u' ';
    }
    return line;
}
