#pragma once

#include <QString>

#include "engine/ItemReport.h"
#include "engine/ProgressSample.h"

// What a download run needs of its window and of the queue. The run calls it from its worker
// thread. The display calls never wait for the user-interface thread: a window keeps the newest
// values and shows them at its own pace. Only the message box and the two queue calls wait until
// the user-interface thread has carried them out (or the window is going away).
class DownloadHost {
public:
    virtual ~DownloadHost() = default;

    virtual void setCaption(const QString& caption) = 0;
    virtual void setStatusText(const QString& text) = 0;
    // Status line (byte count of received), rate, progress position and time left.
    virtual void publishProgress(const ProgressSample& sample) = 0;
    // A URL of the run changed state (connecting, downloading, retrying, done, failed, cancelled).
    virtual void reportItem(const ItemReport& report) = 0;
    // The progress bar and the time left become visible and stay so for the rest of the run.
    virtual void showProgress() = 0;
    virtual void playAnimation() = 0;
    virtual void stopAnimation() = 0;
    // A sound by name (see platform/Sounds.h), played without waiting.
    virtual void playSound(const QString& name) = 0;
    // Closes the window as Cancel does; does not wait.
    virtual void closeWindow() = 0;

    // Shows a message box (Modal::Style) and returns the answer; an empty caption gives the
    // application title.
    virtual int messageBox(const QString& text, const QString& caption, int style) = 0;
    // Puts the URL back at the end of the queue with an info text (CQueueView::AddRow).
    virtual void giveBack(const QString& url, const QString& info, const QString& comment) = 0;
    // Records a URL whose transfer ended in the download log (CQueueView::WriteLogLine).
    virtual void logDone(const QString& url, const QString& comment) = 0;
};
