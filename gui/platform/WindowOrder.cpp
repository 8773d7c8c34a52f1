#include "gui/platform/WindowOrder.h"

#include <QWidget>

void setTopMost(QWidget* window, bool on) {
    if (!window) return;
    const bool wasVisible = window->isVisible();
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowFlags wanted =
        on ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint;
    if (wanted == flags) {
        // Already in the wanted band: bring it up there again.
        if (on && wasVisible) window->raise();
        return;
    }
    // Changing the flags hides the window; showing it again keeps its minimised state.
    window->setWindowFlags(wanted);
    if (wasVisible) window->show();
}
