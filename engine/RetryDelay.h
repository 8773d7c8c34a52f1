#pragma once

#include <QByteArray>
#include <QDateTime>
#include <chrono>
#include <optional>

// How long a download waits before it tries a URL again: exponential back-off from a base,
// doubled after each failed attempt up to sixty times the base, with a little jitter so that
// many windows do not return at the same moment; a server's Retry-After is honoured up to an
// hour. Pure functions.
class RetryDelay {
public:
    static constexpr std::chrono::milliseconds kBase{1000};
    static constexpr int kCapFactor = 60;   // the longest back-off, in bases
    static constexpr double kJitter = 0.1;  // the back-off varies by up to this share
    static constexpr std::chrono::seconds kRetryAfterCap{3600};

    // The back-off after the failed attempt `failedAttempt` (0 for the first): base × 2^n, at
    // most kCapFactor × base, scaled by 1 + kJitter × `spread` (spread in [-1, 1]).
    static std::chrono::milliseconds backoff(int failedAttempt, std::chrono::milliseconds base,
                                             double spread);
    // The wait a Retry-After value asks for: delay seconds, or an HTTP date less `now`; at least
    // 0 and at most kRetryAfterCap. None when the value is neither.
    static std::optional<std::chrono::seconds> retryAfter(const QByteArray& value,
                                                          const QDateTime& now);
};
