#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

class AppSettingsStore;
class CQueueView;
class QWidget;

// Spreads the addresses of one start over download windows and arranges those windows by the
// window layout setting: 0 a grid, 1 tiled, 2 minimised.
class DownloadStarter {
public:
    enum Layout { LayoutGrid = 0, LayoutTile = 1, LayoutMinimized = 2 };

    DownloadStarter(CQueueView* view, AppSettingsStore& settings);

    // `urls` and `comments` have the same length; the first address goes to the first window.
    void start(const QStringList& urls, const QStringList& comments);

private:
    QWidget* openWindow(const QStringList& urls, const QStringList& comments);
    void arrange(const QList<QPointer<QWidget>>& windows, int layout) const;

    CQueueView* m_view;
    AppSettingsStore& m_settings;
};
