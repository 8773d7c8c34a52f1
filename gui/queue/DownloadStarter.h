#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "queue/WindowArrangement.h"

class AppSettingsStore;
class CQueueView;
class QWidget;

// Spreads the addresses of one start over download windows and arranges those windows by the
// window layout setting: 0 a grid, 1 tiled, 2 minimised. The windows open in slices of a few,
// one slice per turn of the event loop, so the user-interface thread keeps answering (the bus,
// the queue) while hundreds of windows open; they are arranged once the last slice is open.
class DownloadStarter {
public:
    enum Layout { LayoutGrid = 0, LayoutTile = 1, LayoutMinimized = 2 };

    DownloadStarter(CQueueView* view, AppSettingsStore& settings);

    // `urls` and `comments` have the same length; the first address goes to the first window.
    // The first slice opens before this returns.
    void start(const QStringList& urls, const QStringList& comments);

    static constexpr int kWindowsPerSlice = 8;

private:
    // One start under way.
    struct Slices {
        QStringList urls;
        QStringList comments;
        WindowArrangement::Distribution plan;
        int layout = 0;
        int next = 0;  // the next window to open
        QList<QPointer<QWidget>> windows;
    };
    void openSlice(const std::shared_ptr<Slices>& run);

    QWidget* openWindow(const QStringList& urls, const QStringList& comments);
    void arrange(const QList<QPointer<QWidget>>& windows, int layout) const;

    CQueueView* m_view;
    AppSettingsStore& m_settings;
};
