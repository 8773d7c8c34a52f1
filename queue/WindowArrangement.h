#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// How one start spreads its addresses over download windows and where those windows go on
// the screen. Pure geometry, so every rule can be checked without opening a window.
namespace WindowArrangement {

struct Distribution {
    int perWindow = 1;  // addresses handed to each window; the last one may get fewer
    int windows = 0;    // windows to open, each with at least one address
};

// n addresses over at most maxWindows windows; a maxWindows below 1 counts as 1.
Distribution distribute(int addresses, int maxWindows);

// Top-left corners of `count` windows of `windowSize` (framed) in columns over `area`, top to
// bottom and then left to right, so no two of them overlap while they fit; a column that would
// reach past the right edge starts again at the left edge, over the first columns. Windows at
// least as high as the area get a column each.
QList<QPoint> grid(int count, QSize windowSize, const QRect& area);

// Rectangles of `count` equal cells that together cover `area`: as many columns as the
// square root rounded up, the rows the count needs.
QList<QRect> tile(int count, const QRect& area);

// The framed rectangle a window takes in `cell`: at the cell's top left, as wide as the cell,
// and as high as the cell but no higher than its frame plus what its contents need
// (`contentHeight`, ignored when not positive).
QRect inCell(const QRect& cell, QSize frameExtra, int contentHeight);

// `frame` moved the least distance that puts it inside `area`; where it is larger than the
// area its top left corner (the title bar) stays inside.
QRect keptInside(const QRect& frame, const QRect& area);

}  // namespace WindowArrangement
