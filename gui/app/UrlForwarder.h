#pragma once

#include <QStringList>

// The client side of `ferry --add`: hands addresses to a Ferry that is already running.
class UrlForwarder {
public:
    enum class Result {
        NotRunning,  // no Ferry answers on the session bus (or there is no bus)
        AllAdded,
        SomeRefused,  // the refused ones are described in `messages`
    };
    static Result forward(const QStringList& urls, QStringList* messages);
};
