#pragma once

#include <QtGlobal>
#include <optional>

// The newest figures of a transfer, as numbers: whoever shows them turns them into texts, so
// the run pays no formatting per block.
struct ProgressSample {
    qint64 received = 0;                // bytes present; the status line shows their count
    qint64 contentLength = -1;          // the announced length, -1 while none is known
    std::optional<qint64> rate;         // bits per second, when the rate display changes
    std::optional<int> position;        // progress bar position, when it changes
    std::optional<qint64> secondsLeft;  // time left, when it changes
};
