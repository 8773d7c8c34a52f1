#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What a download run tells its window when one of its URLs changes state.
struct ItemReport {
    // WaitingForUser: a message box about the URL is open; WaitingForSlot: the transfers
    // under way elsewhere use up MaxRunning.
    enum class State {
        Waiting,
        Connecting,
        Downloading,
        Retrying,
        Done,
        Failed,
        Cancelled,
        WaitingForUser,
        WaitingForSlot
    };

    int index = 0;  // the URL's place in its run, in the order of AddItem
    State state = State::Waiting;
    QString fileName;        // the local file's name
    QString path;            // the local file, once one is open
    bool holdsFile = false;  // `path` is the file this URL chose and fills
    QByteArray etag;         // the validators of the reply that fills it
    QByteArray lastModified;
    QString reason;             // why the URL failed or is retried
    QString details;            // the server's own words on a failure, when it gave any
    qint64 received = 0;        // bytes present when the state changed
    qint64 contentLength = -1;  // the announced length, -1 while none is known
    int retryInSeconds = 0;     // the wait before the next attempt of a retried URL
    int limitGroup = 0;         // the run's group in the rate limiter, 0 for none
};
