#pragma once

#include <QString>

#include "engine/ProgressSample.h"

// The figures a download window shows while data flows: byte counts, rate, progress position,
// time left and elapsed time. Pure functions of their arguments; times are whole seconds since
// 1970 passed in by the caller. Counts and lengths are 64-bit, so files past 4 GiB show right.
// The download run and the benchmarks compute a transfer's figures only through afterBlock,
// atResume and atEnd.
class ProgressFigures {
public:
    // The progress bar's range; positions are kept inside it.
    static constexpr int kProgressMin = 0;
    static constexpr int kProgressMax = 100;

    // Scale a count into the units the kilo and mega formats name, and a fraction into the bar.
    static constexpr double KiloFactor = 1.0 / 1024.0;
    static constexpr double MegaFactor = 1.0 / (1024.0 * 1024.0);
    static constexpr double PercentFactor = 100.0;

    // One attempt of a transfer: `received` bytes are present, of which the first
    // `resumedFrom` were on disk before the attempt began (a resume); it began at `start`.
    struct Attempt {
        qint64 received = 0;
        qint64 resumedFrom = 0;
        qint64 contentLength = -1;
        qint64 start = 0;
    };

    // The figures after a block: the rate of the bytes this attempt brought since its start,
    // and, only when the length is known (not -1) and the rate is not 0, the position and the
    // time left.
    static ProgressSample afterBlock(const Attempt& attempt, qint64 now);
    // When a resume continues a local file of `size` bytes: the count, and the position when
    // the length is known.
    static ProgressSample atResume(qint64 size, qint64 contentLength);
    // The final figures of an attempt that arrived whole: as afterBlock, with the time counted
    // as at least one second, so a transfer that ended within its first second shows its rate,
    // its position and no time left.
    static ProgressSample atEnd(const Attempt& attempt, qint64 now);

    // "%d bytes" below 1024, KiB from 1024, MiB from 1024000 on.
    static QString byteCountText(qint64 count);
    // The status line: the count, and "of" the length when one is known.
    static QString receivedText(qint64 received, qint64 contentLength);
    // Bits per second: (received / seconds) * 8 with the division first; 0 when seconds <= 0.
    static qint64 rate(qint64 received, qint64 seconds);
    // The bare number below 1024, Kibit/s from 1024, Mibit/s from 1024000 on.
    static QString rateText(qint64 rate);
    // The rate given in bits per second, as above or in bytes per second (KiB/s, MiB/s).
    static QString rateText(qint64 rate, bool inBits);
    // received / contentLength scaled to the bar, truncated, kept within its range; a length
    // of 0 or less counts as complete.
    static int progressPosition(qint64 received, qint64 contentLength);
    // (contentLength - received) / (rate / 8), never below 0; 0 when the rate is below 8.
    static qint64 secondsLeft(qint64 received, qint64 contentLength, qint64 rate);
    // The elapsed time from start to now, formatted; a clock set back shows 0.
    static QString elapsedText(qint64 start, qint64 now);
    // A span of seconds (below 0 counts as 0) in a pattern with %D (whole days), %H, %M, %S
    // (two digits each, hours within the day) and %% (a percent sign); other text as it stands.
    static QString formatTimeSpan(qint64 seconds, const QString& pattern);
};
