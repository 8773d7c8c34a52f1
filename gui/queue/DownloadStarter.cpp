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

void DownloadStarter::start(const QStringList& urls, const QStringList& comments) {
    const AppSettings settings = m_settings.snapshot();
    auto run = std::make_shared<Slices>();
    run->urls = urls;
    run->comments = comments;
    run->plan = WindowArrangement::distribute(int(urls.size()), settings.m_nMaxWindows);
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
    if (run->urls.size() > 1) arrange(run->windows, run->layout);
}

void DownloadStarter::openNext(Slices& run) {
    const int index = run.next++;
    const qsizetype first = qsizetype(index) * run.plan.perWindow;
    const qsizetype count = std::min<qsizetype>(run.urls.size() - first, run.plan.perWindow);
    const auto focus = index + 1 == run.plan.windows ? DownloadWindowFactory::Focus::Take
                                                     : DownloadWindowFactory::Focus::Leave;
    QWidget* window = openWindow(run.urls.mid(first, count), run.comments.mid(first, count), focus);
    if (!window) return;
    // A window not shown (ShowDownloadWindows off) stays so.
    if (run.layout == LayoutMinimized && window->isVisible()) window->showMinimized();
    run.windows.append(window);
}

// A window that cannot be created hands its addresses back to the queue, so none is lost.
QWidget* DownloadStarter::openWindow(const QStringList& urls, const QStringList& comments,
                                     DownloadWindowFactory::Focus focus) {
    QString failure;
    QWidget* window = DownloadWindows::factory().open(m_view, urls, comments, focus, failure);
    if (window) return window;
    const QString info = failure.isEmpty() ? Strings::szWindowFailedInfo : failure;
    std::vector<QueueRow> rows;
    rows.reserve(size_t(urls.size()));
    for (qsizetype i = 0; i < urls.size(); ++i)
        rows.push_back(QueueRow{urls[i], info, comments.value(i), 0, 0});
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
