/*
 * Turns the raw counts and times of a transfer into figures, and figures into texts, as two
 * separate steps that share no state. The sample builders rest on rate, progressPosition and
 * secondsLeft; the text functions take plain numbers, scale them and fill patterns from Strings.
 */
#include "engine/ProgressFigures.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "res/EnginePartsStrings.h"

namespace {
constexpr qint64 kKiloThreshold = 1024;
// This is 1000 * 1024, so 1023999 still scales to 1000.0 in kilo units, while 1024000 already
// scales to 0.98 in mega units.
constexpr qint64 kMegaThreshold = 1024000;

QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// A number with a fixed count of decimals in the user's notation, without group separators.
QString decimal(double value, int decimals) {
    QLocale locale;
    // The option is set on a local object, so the application's default locale keeps its own
    // separators.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}
}  // namespace

ProgressSample ProgressFigures::afterBlock(const Attempt& attempt, qint64 now) {
    ProgressSample sample;
    sample.received = attempt.received;
    sample.contentLength = attempt.contentLength;
    // Bytes on disk before a resume must not count as speed: 5000 received, 4000 of them resumed,
    // over 2 seconds gives 1000 / 2 * 8 = 4000.
    const qint64 bits = rate(attempt.received - attempt.resumedFrom, now - attempt.start);
    sample.rate = bits;
    if (attempt.contentLength != -1 && bits != 0) {
        sample.position = progressPosition(attempt.received, attempt.contentLength);
        sample.secondsLeft = secondsLeft(attempt.received, attempt.contentLength, bits);
    }
    return sample;
}

ProgressSample ProgressFigures::atResume(qint64 size, qint64 contentLength) {
    ProgressSample sample;
    sample.received = size;
    sample.contentLength = contentLength;
    if (contentLength != -1) sample.position = progressPosition(size, contentLength);
    return sample;
}

ProgressSample ProgressFigures::atEnd(const Attempt& attempt, qint64 now) {
    ProgressSample sample = afterBlock(attempt, std::max(now, attempt.start + 1));
    // Both are set again because afterBlock leaves them unset at a rate of 0, which still happens
    // here when fewer new bytes than seconds arrived.
    if (attempt.contentLength != -1) {
        sample.position = progressPosition(attempt.received, attempt.contentLength);
        sample.secondsLeft = 0;
    }
    return sample;
}

QString ProgressFigures::byteCountText(qint64 count) {
    if (count < kKiloThreshold) return Strings::szBytesFormat.arg(decimal(double(count), 0));
    if (count < kMegaThreshold)
        return Strings::szKiloBytesFormat.arg(decimal(double(count) * KiloFactor, 1));
    return Strings::szMegaBytesFormat.arg(decimal(double(count) * MegaFactor, 2));
}

QString ProgressFigures::receivedText(qint64 received, qint64 contentLength) {
    if (contentLength < 0) return byteCountText(received);
    return Strings::szReceivedOfFormat.arg(byteCountText(received), byteCountText(contentLength));
}

qint64 ProgressFigures::rate(qint64 received, qint64 seconds) {
    if (seconds <= 0) return 0;
    // Whole bytes per second come first, so the result is a multiple of 8 that secondsLeft divides
    // back exactly: 10 bytes in 3 seconds give 3 * 8 = 24.
    return (received / seconds) * 8;
}

QString ProgressFigures::rateText(qint64 rate) {
    if (rate < kKiloThreshold) return QString::asprintf("%d", int(rate));
    if (rate < kMegaThreshold)
        return Strings::szKiloRateFormat.arg(decimal(double(rate) * KiloFactor, 1));
    return Strings::szMegaRateFormat.arg(decimal(double(rate) * MegaFactor, 2));
}

QString ProgressFigures::rateText(qint64 rate, bool inBits) {
    if (inBits) return rateText(rate);
    return Strings::szBytesRateFormat.arg(QLocale().formattedDataSize(rate / 8, 1));
}

int ProgressFigures::progressPosition(qint64 received, qint64 contentLength) {
    if (contentLength <= 0) return kProgressMax;
    // Truncating keeps an unfinished transfer from rounding up to full: 999 of 1000 gives 99.9 and
    // shows 99.
    const double scaled = std::trunc(double(received) / double(contentLength) * PercentFactor);
    // The clamp comes before the cast, so more bytes than announced still give kProgressMax.
    return int(std::clamp(scaled, double(kProgressMin), double(kProgressMax)));
}

qint64 ProgressFigures::secondsLeft(qint64 received, qint64 contentLength, qint64 rate) {
    const qint64 bytesPerSecond = rate / 8;
    if (bytesPerSecond <= 0) return 0;
    // With 350 of 1000 bytes at 800 bits per second, 650 / 100 gives 6; bytes beyond the length
    // would go negative and become 0.
    return std::max<qint64>(0, (contentLength - received) / bytesPerSecond);
}

QString ProgressFigures::elapsedText(qint64 start, qint64 now) {
    return formatTimeSpan(now - start, Strings::szTimeSpanFormat);
}

// For 93784 seconds, %D gives 1, %H 02, %M 03 and %S 04. Hours wrap at 24, so a pattern without %D
// drops whole days.
QString ProgressFigures::formatTimeSpan(qint64 seconds, const QString& pattern) {
    const qint64 s = std::max<qint64>(0, seconds);
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A percent sign at the very end has no letter after it and is copied as text, which also
        // keeps the read below inside the pattern.
        if (c != u'%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        switch (pattern.at(++i).unicode()) {
            case 'D':
                out += QString::number(s / 86400);
                break;
            case 'H':
                out += twoDigits(s / 3600 % 24);
                break;
            case 'M':
                out += twoDigits(s / 60 % 60);
                break;
            case 'S':
                out += twoDigits(s % 60);
                break;
            case '%':
                out += u'%';
                break;
            default:
                // An unknown letter is kept together with its percent sign.
                out += c;
                out += pattern.at(i);
                break;
        }
    }
    return out;
}
