#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Arranges the download windows of one start after they are shown, once the window manager
// has framed them, so the grid and the tiles come from their real framed size and lie inside
// the available area of the screen. The geometry is WindowArrangement's.
class WindowArranger : public QObject {
    Q_OBJECT
public:
    enum class Layout { Grid, Tile };

    // Watches the windows and arranges them when they are ready; lives as a child of `owner`
    // and deletes itself afterwards.
    static void arrangeWhenFramed(QWidget* owner, const QList<QPointer<QWidget>>& windows,
                                  Layout layout);

private:
    WindowArranger(QWidget* owner, const QList<QPointer<QWidget>>& windows, Layout layout);
    void poll();
    bool framed() const;
    void arrange();
    void arrangeGrid(const QList<QWidget*>& windows, const QRect& area) const;
    void arrangeTiles(const QList<QWidget*>& windows, const QRect& area) const;
    QList<QWidget*> liveWindows() const;

    QWidget* m_owner;
    QList<QPointer<QWidget>> m_windows;
    Layout m_layout;
    QElapsedTimer m_since;
};
