#pragma once

#include <QString>
#include <optional>

// The figures a download window shows while data flows: byte counts, rate, progress position,
// time left and elapsed time. Pure functions of their arguments; times are whole seconds since
// 1970 passed in by the caller. Counts and lengths are 64-bit, so files past 4 GiB show right.
class ProgressFigures {
public:
    // The progress bar's range; positions are kept inside it.
    static constexpr int kProgressMin = 0;
    static constexpr int kProgressMax = 100;

    // Scale a count into the units the kilo and mega formats name, and a fraction into the bar.
    static constexpr double KiloFactor = 1.0 / 1024.0;
    static constexpr double MegaFactor = 1.0 / (1024.0 * 1024.0);
    static constexpr double PercentFactor = 100.0;

    // What to show after a block was written (afterBlock) or when a resume starts (atResume).
    struct Update {
        QString status;                   // byte count text of received: the status line
        std::optional<QString> rate;      // rate text, when the rate display changes
        std::optional<int> position;      // progress bar position, when it changes
        std::optional<QString> timeLeft;  // time-left text, when it changes
    };

    // Everything to show after a block: the rate from the attempt's start, and, only when the
    // length is known (not -1) and the rate is not 0, the position and the time left.
    static Update afterBlock(qint64 received, qint64 contentLength, qint64 itemStart, qint64 now);
    // What to show when a resume continues a local file of `size` bytes: the status, and the
    // position when the length is known.
    static Update atResume(qint64 size, qint64 contentLength);

    // "%d bytes" below 1024, KiB from 1024, MiB from 1024000 on.
    static QString byteCountText(qint64 count);
    // Bits per second: (received / seconds) * 8 with the division first; 0 when seconds <= 0.
    static qint64 rate(qint64 received, qint64 seconds);
    // The bare number below 1024, Kibit/s from 1024, Mibit/s from 1024000 on.
    static QString rateText(qint64 rate);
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
