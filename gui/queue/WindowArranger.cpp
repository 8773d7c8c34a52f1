#include "gui/queue/WindowArranger.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "queue/WindowArrangement.h"

namespace {

constexpr int kPollMs = 20;
// A window manager that draws no frame never reports one; arranging then goes on without.
constexpr qint64 kFrameWaitMs = 400;
// A window that never shows (minimised at once, say) does not hold up the others for long.
constexpr qint64 kExposeWaitMs = 3000;
// The time one turn of the event loop spends on the windows; at least one window each turn.
constexpr qint64 kSliceMs = 8;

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

bool live(const QWidget* window) { return window && window->isVisible(); }

bool exposed(const QWidget* window) {
    return window->windowHandle() && window->windowHandle()->isExposed();
}

// Asking for the frame the first time may go to the window system and back, so it is done in
// slices too.
bool framed(const QWidget* window) {
    return exposed(window) && !window->windowHandle()->frameMargins().isNull();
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
    QList<QWidget*> windows;
    for (const auto& window : m_windows)
        if (live(window)) windows.append(window);
    return windows;
}

// Moves past the windows that are framed (or gone) from where the last look stopped; a window
// once framed stays so. True when every window is.
bool WindowArranger::framedSoFar() {
    QElapsedTimer slice;
    slice.start();
    while (m_framed < m_windows.size()) {
        const QWidget* window = m_windows[m_framed];
        if (live(window) && !framed(window)) return false;
        ++m_framed;
        if (slice.elapsed() >= kSliceMs) return m_framed == m_windows.size();
    }
    return true;
}

bool WindowArranger::restExposed() const {
    for (qsizetype j = m_framed; j < m_windows.size(); ++j)
        if (live(m_windows[j]) && !exposed(m_windows[j])) return false;
    return true;
}

// Waits on the event loop, never in a nested one, until every window is shown and framed.
void WindowArranger::poll() {
    const qint64 waited = m_since.elapsed();
    if (framedSoFar() || (waited >= kFrameWaitMs && restExposed()) || waited >= kExposeWaitMs) {
        plan();
        arrangeSlice();
        return;
    }
    QTimer::singleShot(kPollMs, this, &WindowArranger::poll);
}

// Every grid window takes the last one's size, so the columns have one width and no two
// overlap; tiles are as wide as their cells.
void WindowArranger::plan() {
    const QList<QWidget*> windows = liveWindows();
    for (QWidget* window : windows) m_live.append(window);
    if (windows.isEmpty()) return;
    m_area = availableArea(m_owner);
    const int count = int(windows.size());
    if (m_layout == Layout::Grid) {
        const QWidget* last = windows.constLast();
        m_client = last->size();
        m_corners = WindowArrangement::grid(count, last->frameGeometry().size(), m_area);
    } else {
        m_cells = WindowArrangement::tile(count, m_area);
    }
}

void WindowArranger::arrangeSlice() {
    QElapsedTimer slice;
    slice.start();
    while (m_placed < m_live.size()) {
        place(m_placed++);
        if (slice.elapsed() >= kSliceMs) break;
    }
    if (m_placed < m_live.size()) {
        QTimer::singleShot(0, this, &WindowArranger::arrangeSlice);
        return;
    }
    deleteLater();
}

// Puts window `j` in its place, moved inside the available area where it would reach out.
void WindowArranger::place(qsizetype j) {
    QWidget* window = m_live[j];
    if (!window) return;
    if (m_layout == Layout::Grid) {
        window->resize(m_client);
        window->move(m_corners[j]);
    } else {
        const QSize extra = frameExtra(window);
        const int width = m_cells[j].width() - extra.width();
        const QRect frame =
            WindowArrangement::inCell(m_cells[j], extra, contentHeight(window, width));
        window->resize(frame.size() - extra);
        window->move(frame.topLeft());
    }
    const QRect frame = window->frameGeometry();
    const QRect inside = WindowArrangement::keptInside(frame, m_area);
    if (inside != frame) window->move(inside.topLeft());
}
