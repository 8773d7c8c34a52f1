/*
 * Tests the two lengths first and parses the address only when both pass, so the first failing
 * test supplies the reason.
 */
#include "queue/HandOverCheck.h"

#include "platform/ParseUrl.h"
#include "res/AppStrings.h"

QString HandOverCheck::refusal(const QString& url, const QString& comment) {
    // size() counts UTF-16 units; exactly 65536 of them still pass.
    if (url.size() > kMaxLength) return Strings::szHandOverTooLong.arg(url.size()).arg(kMaxLength);
    if (comment.size() > kMaxLength)
        return Strings::szHandOverCommentTooLong.arg(comment.size()).arg(kMaxLength);
    ParsedUrl parsed;
    if (!ParseUrl(url, parsed)) return Strings::szHandOverRefused.arg(url);
    return QString();
}
