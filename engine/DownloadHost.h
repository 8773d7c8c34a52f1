#pragma once

#include <QString>
#include <optional>

// The newest figures of a transfer, as numbers: the host turns them into texts when it shows
// them, so the run pays no formatting per block.
struct ProgressSample {
    qint64 received = 0;                // bytes present; the status line shows their count
    std::optional<qint64> rate;         // bits per second, when the rate display changes
    std::optional<int> position;        // progress bar position, when it changes
    std::optional<qint64> secondsLeft;  // time left, when it changes
};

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
