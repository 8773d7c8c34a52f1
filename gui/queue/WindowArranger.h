#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// Arranges the download windows of one start after they are shown, once the window manager
// has framed them, so the grid and the tiles come from their real framed size and lie inside
// the available area of the screen. The geometry is WindowArrangement's. Both the wait and the
// arranging go in slices of a few milliseconds over turns of the event loop, so hundreds of
// windows never hold up the user-interface thread for long.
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
    bool framedSoFar();
    bool restExposed() const;
    void plan();
    void arrangeSlice();
    void place(qsizetype j);
    QList<QWidget*> liveWindows() const;

    QWidget* m_owner;
    QList<QPointer<QWidget>> m_windows;
    Layout m_layout;
    QElapsedTimer m_since;
    qsizetype m_framed = 0;  // the windows before this one are framed or gone

    // The arrangement, worked through in order once the windows are ready.
    QRect m_area;
    QList<QPointer<QWidget>> m_live;
    QList<QPoint> m_corners;  // grid
    QSize m_client;           // grid: every window's size
    QList<QRect> m_cells;     // tiles
    qsizetype m_placed = 0;
};
