#include "queue/IntakeCheck.h"

#include <QStringView>

#include "platform/ParseUrl.h"
#include "res/IntakeStrings.h"

namespace {

// The length in bytes of UTF-8, counted only as far as the limit needs.
bool longerThanLimit(QStringView text) {
    if (text.size() <= IntakeCheck::kMaxBytes / 3) return false;
    if (text.size() > IntakeCheck::kMaxBytes) return true;
    return text.toUtf8().size() > IntakeCheck::kMaxBytes;
}

// The address as the message shows it: on one line, and cut where it would fill the screen.
QString shownAddress(const QString& url) {
    constexpr qsizetype kShown = 200;
    const QString line = IntakeCheck::singleLine(url);
    return line.size() <= kShown ? line : line.left(kShown) + QStringLiteral("...");
}

QString controlCharacterRefusal(const QString& url) {
    for (qsizetype i = 0; i < url.size(); ++i) {
        if (!IntakeCheck::breaksLine(url[i])) continue;
        const QString code =
            QStringLiteral("U+%1").arg(url[i].unicode(), 4, 16, QLatin1Char('0')).toUpper();
        return Strings::szControlCharacterRefused.arg(code).arg(i + 1).arg(shownAddress(url));
    }
    return QString();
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
    return controlCharacterRefusal(url);
}

QString IntakeCheck::handOverRefusal(QString& url, const QString& comment) {
    QString reason = refusal(url, comment);
    if (!reason.isEmpty()) return reason;
    ParsedUrl parsed;
    if (url.isEmpty() || !ParseUrl(url, parsed)) return Strings::szBadUrlPrefix + shownAddress(url);
    return QString();
}

QString IntakeCheck::singleLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (breaksLine(c)) c = u' ';
    }
    return line;
}
