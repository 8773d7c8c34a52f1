#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "gui/queue/DownloadWindowFactory.h"
#include "queue/DownloadLedger.h"
#include "queue/WindowArrangement.h"

class AppSettingsStore;
class CQueueView;
class QWidget;

// Spreads the addresses of one start over download windows and arranges those windows by the
// window layout setting: 0 a grid, 1 tiled, 2 minimised. The windows open in slices, one slice
// per turn of the event loop, each as many windows as fit in a few milliseconds, so the
// user-interface thread keeps answering (the bus, the queue) while hundreds of windows open;
// they are arranged once the last slice is open. Only the last window of a start takes the
// focus.
class DownloadStarter {
public:
    enum Layout { LayoutGrid = 0, LayoutTile = 1, LayoutMinimized = 2 };

    DownloadStarter(CQueueView* view, AppSettingsStore& settings);

    // The items are in the view's ledger; the first goes to the first window. The first slice
    // opens before this returns. A slice opens only the items still in the ledger: a quit
    // gives the others back before their windows open.
    void start(std::vector<DownloadItem> items);

    // The most windows one slice opens, and the time after which it opens no more.
    static constexpr int kWindowsPerSlice = 8;
    static constexpr qint64 kSliceMs = 8;

private:
    // One start under way.
    struct Slices {
        std::vector<DownloadItem> items;
        WindowArrangement::Distribution plan;
        int layout = 0;
        int next = 0;  // the next window to open
        QList<QPointer<QWidget>> windows;
    };
    void openSlice(const std::shared_ptr<Slices>& run);
    void openNext(Slices& run);

    QWidget* openWindow(const std::vector<DownloadItem>& items, DownloadWindowFactory::Focus focus);
    void arrange(const QList<QPointer<QWidget>>& windows, int layout) const;

    CQueueView* m_view;
    AppSettingsStore& m_settings;
};
