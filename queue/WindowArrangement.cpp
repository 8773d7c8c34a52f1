/*
 * Works out from counts and sizes alone how many windows share a batch and where they go.
 * distribute splits the addresses, grid and tile turn a count into corners or cells, and inCell
 * and keptInside fit a single frame. No state is kept between calls.
 */
#include "queue/WindowArrangement.h"

#include <algorithm>
#include <cmath>

namespace WindowArrangement {

Distribution distribute(int addresses, int maxWindows) {
    const int most = std::max(1, maxWindows);
    if (addresses <= 0) return {1, 0};
    if (most >= addresses) return {1, addresses};
    // As many addresses per window as the limit needs, and only the windows that get one.
    const int perWindow = (addresses + most - 1) / most;
    // Rounding up twice can open fewer windows than allowed: 9 addresses with a limit of 6 give 2
    // per window and 5 windows, the last with 1.
    return {perWindow, (addresses + perWindow - 1) / perWindow};
}

namespace {

// The most rows of windows a column holds while their total height stays below the area's.
int rowsPerColumn(int count, int windowHeight, int areaHeight) {
    int rows = 0;
    while (rows < count && qint64(rows + 1) * windowHeight < areaHeight) ++rows;
    // At least one row, because grid takes a remainder by this result even when one window is too
    // high.
    return std::max(1, rows);
}

}  // namespace

QList<QPoint> grid(int count, QSize windowSize, const QRect& area) {
    QList<QPoint> corners;
    if (count <= 0) return corners;
    const int rows = rowsPerColumn(count, std::max(1, windowSize.height()), area.height());
    const int right = area.x() + area.width();
    int x = area.x();
    for (int j = 0; j < count; ++j) {
        if (j > 0 && j % rows == 0) {
            x += windowSize.width();
            // A column ending exactly at the right edge still fits: windows 400 wide in 1000 start
            // at 0, 400, then 0 again.
            if (qint64(x) + windowSize.width() > right) x = area.x();
        }
        corners.append(QPoint(x, area.y() + (j % rows) * windowSize.height()));
    }
    return corners;
}

QList<QRect> tile(int count, const QRect& area) {
    QList<QRect> cells;
    if (count <= 0) return cells;
    // 5 windows give 3 columns and 2 rows, the last cell staying empty.
    const int columns = int(std::ceil(std::sqrt(double(count))));
    const int rows = (count + columns - 1) / columns;
    const int width = area.width() / columns;
    const int height = area.height() / rows;
    for (int j = 0; j < count; ++j) {
        const int column = j % columns;
        const int row = j / columns;
        cells.append(QRect(area.x() + column * width, area.y() + row * height, width, height));
    }
    return cells;
}

QRect inCell(const QRect& cell, QSize frameExtra, int contentHeight) {
    int height = cell.height();
    if (contentHeight > 0) height = std::min(height, contentHeight + frameExtra.height());
    return QRect(cell.topLeft(), QSize(cell.width(), height));
}

QRect keptInside(const QRect& frame, const QRect& area) {
    // QRect::right() is the last column inside, hence the + 1; the outer max lets the left edge
    // win for an oversized frame.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return QRect(QPoint(x, y), frame.size());
}

}  // namespace WindowArrangement
