#pragma once

#include <QString>
#include <QtGlobal>

#include "engine/ItemReport.h"

// One URL held by a download window, as the transfers list shows it.
struct TransferEntry {
    using State = ItemReport::State;

    QString url;
    QString fileName;
    QString path;     // the local file, once one is open
    QString reason;   // why it failed or is retried
    QString details;  // the server's own words on a failure, when it gave any
    State state = State::Waiting;
    qint64 received = 0;
    qint64 contentLength = -1;  // -1 while no length is known
    qint64 rate = -1;           // bits per second, -1 while none is known
    qint64 secondsLeft = -1;    // -1 while unknown
    int position = -1;          // percent, -1 while no length is known
    int retryInSeconds = 0;
    qint64 finishedAt = 0;  // seconds since 1970 when it ended
    int limitGroup = 0;     // the window's group in the rate limiter while it runs, else 0

    // Done, failed or cancelled: the entry stays until the user clears it.
    bool finished() const {
        return state == State::Done || state == State::Failed || state == State::Cancelled;
    }
};
