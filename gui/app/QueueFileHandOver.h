#pragma once

#include <QString>

class CQueueView;

// One Ferry per session: a queue file opened while Ferry runs (from the file manager or the
// command line) goes to the running instance over the session bus. The running instance adds
// its rows and asks before downloading them.
class QueueFileHandOver {
public:
    enum class Result {
        NotRunning,  // no Ferry with a queue answers on the session bus: start one
        HandedOver,
        Refused,  // `message` says why
    };
    // The client side, in the Ferry being started with `path`.
    static Result forward(const QString& path, QString& message);

    // The running side: appends the rows of the regular file `path` to the queue, then, with
    // `ask`, asks "Download the N addresses of FILE now?" once the caller has its answer. False,
    // with the cause, when the file cannot be read.
    static bool receive(CQueueView& view, const QString& path, QString& error, bool ask = true);
};
