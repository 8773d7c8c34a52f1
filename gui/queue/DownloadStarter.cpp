#include "gui/queue/DownloadStarter.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/WindowArranger.h"
#include "queue/WindowArrangement.h"
#include "res/StartStrings.h"

DownloadStarter::DownloadStarter(CQueueView* view, AppSettingsStore& settings)
    : m_view(view), m_settings(settings) {}

void DownloadStarter::start(std::vector<DownloadItem> items) {
    const AppSettings settings = m_settings.snapshot();
    auto run = std::make_shared<Slices>();
    run->items = std::move(items);
    run->plan = WindowArrangement::distribute(int(run->items.size()), settings.m_nMaxWindows);
    run->layout = settings.m_nWindowLayout;
    openSlice(run);
}

// Opens windows until the slice's time is used up (at least one, at most a few), then lets the
// event loop turn before the next slice.
void DownloadStarter::openSlice(const std::shared_ptr<Slices>& run) {
    QElapsedTimer slice;
    slice.start();
    const int end = std::min(run->plan.windows, run->next + kWindowsPerSlice);
    while (run->next < end) {
        openNext(*run);
        if (slice.elapsed() >= kSliceMs) break;
    }
    if (run->next < run->plan.windows) {
        QTimer::singleShot(0, m_view, [this, run] { openSlice(run); });
        return;
    }
    if (run->items.size() > 1) arrange(run->windows, run->layout);
}

void DownloadStarter::openNext(Slices& run) {
    const int index = run.next++;
    const size_t first = size_t(index) * size_t(run.plan.perWindow);
    const size_t end = std::min(run.items.size(), first + size_t(run.plan.perWindow));
    const auto focus = index + 1 == run.plan.windows ? DownloadWindowFactory::Focus::Take
                                                     : DownloadWindowFactory::Focus::Leave;
    std::vector<DownloadItem> items;
    for (size_t i = first; i < end; ++i)
        if (m_view->ledger().contains(run.items[i].id)) items.push_back(std::move(run.items[i]));
    if (items.empty()) return;
    QWidget* window = openWindow(items, focus);
    if (!window) return;
    // A window not shown (ShowDownloadWindows off) stays so.
    if (run.layout == LayoutMinimized && window->isVisible()) window->showMinimized();
    run.windows.append(window);
}

// A window that cannot be created hands its addresses back to the queue, so none is lost. A
// window that does not report to the ledger (a test's) leaves its URLs out of the saved state.
QWidget* DownloadStarter::openWindow(const std::vector<DownloadItem>& items,
                                     DownloadWindowFactory::Focus focus) {
    QString failure;
    DownloadWindowFactory& factory = DownloadWindows::factory();
    DownloadLedger& ledger = m_view->ledger();
    QWidget* window = factory.openItems(m_view, items, focus, failure);
    if (window) {
        if (!factory.reportsToLedger())
            for (const DownloadItem& item : items) ledger.take(item.id, QString());
        return window;
    }
    const QString info = failure.isEmpty() ? Strings::szWindowFailedInfo : failure;
    std::vector<QueueRow> rows;
    rows.reserve(items.size());
    for (const DownloadItem& item : items) rows.push_back(ledger.take(item.id, info));
    m_view->AddRows(std::move(rows));
    return nullptr;
}

// After the windows are shown and framed: the window manager frames them only then.
void DownloadStarter::arrange(const QList<QPointer<QWidget>>& windows, int layout) const {
    if (layout == LayoutGrid)
        WindowArranger::arrangeWhenFramed(m_view, windows, WindowArranger::Layout::Grid);
    else if (layout == LayoutTile)
        WindowArranger::arrangeWhenFramed(m_view, windows, WindowArranger::Layout::Tile);
}
