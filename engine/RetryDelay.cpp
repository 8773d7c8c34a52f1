#include "engine/RetryDelay.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono;

milliseconds RetryDelay::backoff(int failedAttempt, milliseconds base, double spread) {
    const double cap = double(base.count()) * kCapFactor;
    const double doubled = double(base.count()) * std::exp2(std::clamp(failedAttempt, 0, 30));
    const double jitter = 1.0 + kJitter * std::clamp(spread, -1.0, 1.0);
    return milliseconds(qint64(std::min(doubled, cap) * jitter));
}

std::optional<seconds> RetryDelay::retryAfter(const QByteArray& value, const QDateTime& now) {
    const QByteArray text = value.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // More digits than an hour needs are still "later than the cap".
        if (text.size() > 9) return kRetryAfterCap;
        return std::min(seconds(text.toLongLong()), seconds(kRetryAfterCap));
    }
    // IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT") is the form HTTP dates are sent in.
    // Qt reads the zone of an RFC 2822 date as a number; HTTP dates name it GMT.
    QString date = QString::fromLatin1(text);
    if (date.endsWith(u" GMT") || date.endsWith(u" UTC"))
        date = date.chopped(4) + QStringLiteral(" +0000");
    const QDateTime when = QDateTime::fromString(date, Qt::RFC2822Date);
    if (!when.isValid()) return std::nullopt;
    const qint64 wait = std::clamp<qint64>(now.secsTo(when), 0, kRetryAfterCap.count());
    return seconds(wait);
}
