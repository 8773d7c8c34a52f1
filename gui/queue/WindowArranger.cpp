#include "gui/queue/WindowArranger.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "queue/WindowArrangement.h"

namespace {

constexpr int kPollMs = 20;
// A window manager that draws no frame never reports one; arranging then goes on without.
constexpr qint64 kFrameWaitMs = 400;
// A window that never shows (minimised at once, say) does not hold up the others for long.
constexpr qint64 kExposeWaitMs = 3000;

QRect availableArea(QWidget* near) {
    QScreen* screen = near ? near->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// What a window's frame adds around its client area.
QSize frameExtra(const QWidget* window) {
    return window->frameGeometry().size() - window->geometry().size();
}

// The client height the window's contents need at `width`; 0 when they do not say.
int contentHeight(const QWidget* window, int width) {
    if (window->hasHeightForWidth()) return window->heightForWidth(width);
    const QSize hint = window->sizeHint();
    return hint.isValid() ? hint.height() : window->height();
}

bool exposed(const QWidget* window) {
    return window->windowHandle() && window->windowHandle()->isExposed();
}

}  // namespace

void WindowArranger::arrangeWhenFramed(QWidget* owner, const QList<QPointer<QWidget>>& windows,
                                       Layout layout) {
    auto* arranger = new WindowArranger(owner, windows, layout);
    arranger->poll();
}

WindowArranger::WindowArranger(QWidget* owner, const QList<QPointer<QWidget>>& windows,
                               Layout layout)
    : QObject(owner), m_owner(owner), m_windows(windows), m_layout(layout) {
    m_since.start();
}

QList<QWidget*> WindowArranger::liveWindows() const {
    QList<QWidget*> live;
    for (const auto& window : m_windows)
        if (window && window->isVisible()) live.append(window);
    return live;
}

bool WindowArranger::framed() const {
    for (const QWidget* window : liveWindows()) {
        if (!exposed(window)) return false;
        if (window->windowHandle()->frameMargins().isNull()) return false;
    }
    return true;
}

// Waits on the event loop, never in a nested one, until every window is shown and framed.
void WindowArranger::poll() {
    const qint64 waited = m_since.elapsed();
    const QList<QWidget*> live = liveWindows();
    const bool allExposed = std::all_of(live.begin(), live.end(), exposed);
    if (framed() || (allExposed && waited >= kFrameWaitMs) || waited >= kExposeWaitMs) {
        arrange();
        deleteLater();
        return;
    }
    QTimer::singleShot(kPollMs, this, &WindowArranger::poll);
}

void WindowArranger::arrange() {
    const QList<QWidget*> live = liveWindows();
    if (live.isEmpty()) return;
    const QRect area = availableArea(m_owner);
    if (m_layout == Layout::Grid)
        arrangeGrid(live, area);
    else
        arrangeTiles(live, area);
    for (QWidget* window : live) {
        const QRect frame = window->frameGeometry();
        const QRect inside = WindowArrangement::keptInside(frame, area);
        if (inside != frame) window->move(inside.topLeft());
    }
}

// Every window takes the last one's size, so the columns have one width and no two overlap.
void WindowArranger::arrangeGrid(const QList<QWidget*>& windows, const QRect& area) const {
    const QWidget* last = windows.constLast();
    const QSize client = last->size();
    const auto corners =
        WindowArrangement::grid(int(windows.size()), last->frameGeometry().size(), area);
    for (qsizetype j = 0; j < windows.size(); ++j) {
        windows[j]->resize(client);
        windows[j]->move(corners[j]);
    }
}

void WindowArranger::arrangeTiles(const QList<QWidget*>& windows, const QRect& area) const {
    const auto cells = WindowArrangement::tile(int(windows.size()), area);
    for (qsizetype j = 0; j < windows.size(); ++j) {
        QWidget* window = windows[j];
        const QSize extra = frameExtra(window);
        const int width = cells[j].width() - extra.width();
        const QRect frame =
            WindowArrangement::inCell(cells[j], extra, contentHeight(window, width));
        window->resize(frame.size() - extra);
        window->move(frame.topLeft());
    }
}
