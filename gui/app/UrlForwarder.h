#pragma once

#include <QStringList>

// The client side of `ferry --add`: hands addresses to a Ferry that is already running, many
// in one call (AddUrls), and waits for each answer for as long as that Ferry stays on the bus:
// a busy Ferry answers late, it does not refuse.
class UrlForwarder {
public:
    enum class Result {
        NotRunning,  // no Ferry answers on the session bus (or there is no bus)
        AllAdded,
        SomeRefused,  // the refused ones are described in `messages`
        Lost,         // the running Ferry left before it answered; `messages` says which
    };
    static Result forward(const QStringList& urls, QStringList* messages);

    // The most addresses, and characters, handed over in one call.
    static constexpr qsizetype kBatchUrls = 4096;
    static constexpr qsizetype kBatchCharacters = 4 * 1024 * 1024;
};
