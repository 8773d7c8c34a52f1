#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/DownloadHost.h"
#include "platform/MessageStyle.h"

// Stands in for a download window: records every call of a run, answers message boxes with
// IdOk. Safe to call from the run's thread while a test reads it after the run.
class RecordingHost : public DownloadHost {
public:
    struct Message {
        QString text;
        QString caption;
        int style;
    };
    struct Row {
        QString url;
        QString info;
        QString comment;
    };

    QStringList captions;
    QStringList statuses;  // status texts, and the byte counts of samples as "#<count>"
    std::vector<ProgressSample> samples;
    std::vector<ItemReport> reports;
    std::vector<Message> messages;
    std::vector<Row> givenBack;
    std::vector<std::pair<QString, QString>> logged;
    QStringList sounds;
    bool progressShown = false;
    int animationPlays = 0;
    int animationStops = 0;
    int closes = 0;
    // Called with each sample, on the run's thread (for instance to cancel mid-transfer).
    std::function<void(const ProgressSample&)> onProgress;

    void setCaption(const QString& caption) override {
        locked([&] { captions << caption; });
    }
    void setStatusText(const QString& text) override {
        locked([&] { statuses << text; });
    }
    // A copy of the status texts so far; safe while the run goes on in another thread.
    QStringList statusesSoFar() {
        QStringList copy;
        locked([&] { copy = statuses; });
        return copy;
    }
    void publishProgress(const ProgressSample& sample) override {
        locked([&] {
            samples.push_back(sample);
            statuses << QStringLiteral("#%1").arg(sample.received);
        });
        if (onProgress) onProgress(sample);
    }
    void reportItem(const ItemReport& report) override {
        locked([&] { reports.push_back(report); });
    }
    void showProgress() override {
        locked([&] { progressShown = true; });
    }
    void playAnimation() override {
        locked([&] { ++animationPlays; });
    }
    void stopAnimation() override {
        locked([&] { ++animationStops; });
    }
    void playSound(const QString& name) override {
        locked([&] { sounds << name; });
    }
    void closeWindow() override {
        locked([&] { ++closes; });
    }
    int messageBox(const QString& text, const QString& caption, int style) override {
        locked([&] { messages.push_back({text, caption, style}); });
        return Modal::IdOk;
    }
    void giveBack(const QString& url, const QString& info, const QString& comment) override {
        locked([&] { givenBack.push_back({url, info, comment}); });
    }
    void logDone(const QString& url, const QString& comment) override {
        locked([&] { logged.emplace_back(url, comment); });
    }

private:
    template <typename F>
    void locked(F&& f) {
        std::lock_guard lock(m_mutex);
        f();
    }
    std::mutex m_mutex;
};
