#include "gui/queue/DownloadStarter.h"

#include <QWidget>
#include <algorithm>

#include "app/AppSettingsStore.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/DownloadWindowFactory.h"
#include "gui/queue/WindowArranger.h"
#include "queue/WindowArrangement.h"
#include "res/StartStrings.h"

DownloadStarter::DownloadStarter(CQueueView* view, AppSettingsStore& settings)
    : m_view(view), m_settings(settings) {}

void DownloadStarter::start(const QStringList& urls, const QStringList& comments) {
    const AppSettings settings = m_settings.snapshot();
    const int n = int(urls.size());
    const auto plan = WindowArrangement::distribute(n, settings.m_nMaxWindows);
    QList<QPointer<QWidget>> windows;
    for (int d = 0; d < plan.windows; ++d) {
        const qsizetype first = qsizetype(d) * plan.perWindow;
        const qsizetype count = std::min<qsizetype>(n - first, plan.perWindow);
        QWidget* window = openWindow(urls.mid(first, count), comments.mid(first, count));
        if (!window) continue;
        if (settings.m_nWindowLayout == LayoutMinimized) window->showMinimized();
        windows.append(window);
    }
    if (n > 1) arrange(windows, settings.m_nWindowLayout);
}

// A window that cannot be created hands its addresses back to the queue, so none is lost.
QWidget* DownloadStarter::openWindow(const QStringList& urls, const QStringList& comments) {
    QString failure;
    QWidget* window = DownloadWindows::factory().open(m_view, urls, comments, failure);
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
