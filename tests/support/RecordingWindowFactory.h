#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

#include "gui/queue/DownloadWindowFactory.h"

// Stands in for the download windows of every start while it exists: records the addresses each
// window got and hands back a plain dialog of a chosen size, shown, so the arrangement can be
// checked.
class RecordingWindowFactory : public DownloadWindowFactory {
public:
    RecordingWindowFactory() { DownloadWindows::setFactory(this); }
    ~RecordingWindowFactory() override { DownloadWindows::setFactory(nullptr); }

    struct Window {
        QStringList urls;
        QStringList comments;
        Focus focus = Focus::Take;
        std::unique_ptr<QDialog> dialog;
    };

    QSize windowSize{300, 200};
    QPoint origin{0, 0};  // where each window is shown before any arrangement
    bool refuse = false;  // true: every window fails to open
    QString refusal;      // the reason a refused window gives
    std::vector<Window> windows;

    QWidget* open(CQueueView*, const QStringList& urls, const QStringList& comments, Focus focus,
                  QString& failure) override {
        if (refuse) {
            failure = refusal;
            return nullptr;
        }
        auto dialog = std::make_unique<QDialog>();
        dialog->resize(windowSize);
        dialog->move(origin);
        dialog->setAttribute(Qt::WA_ShowWithoutActivating, focus == Focus::Leave);
        dialog->show();
        QWidget* shown = dialog.get();
        windows.push_back({urls, comments, focus, std::move(dialog)});
        return shown;
    }

    std::vector<int> counts() const {
        std::vector<int> result;
        for (const auto& window : windows) result.push_back(int(window.urls.size()));
        return result;
    }
};
