#include "gui/platform/WindowOrder.h"

#include <QWidget>
#include <QWindow>

namespace {

// A created window gets the new flags through its native window, which the window system
// applies in place; setWindowFlags() would hide it and make it anew.
void setBand(QWidget* window, bool on) {
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowFlags wanted =
        on ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint;
    if (wanted == flags) return;
    if (QWindow* native = window->windowHandle()) {
        window->overrideWindowFlags(wanted);
        native->setFlags(wanted);
    } else {
        window->setWindowFlags(wanted);
    }
}

}  // namespace

void setTopMost(QWidget* window, bool on) {
    if (!window) return;
    setBand(window, on);
    if (window->isVisible()) window->raise();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isWindow()) continue;
        setBand(child, on);
        if (child->isVisible()) child->raise();
    }
}

void followOwnerBand(QWidget* window) {
    if (!window || !window->parentWidget()) return;
    const QWidget* owner = window->parentWidget()->window();
    setBand(window, owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}
