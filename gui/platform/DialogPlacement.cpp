#include "gui/platform/DialogPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Frames wider or taller than these are not believed; Qt assumes the same.
constexpr int kMaxFrameWidth = 10;
constexpr int kMaxTitleHeight = 40;

// What the window manager's frame adds left of and above a window, judged by the owner's.
QPoint frameOffset(const QWidget* owner) {
    const int left = owner->geometry().x() - owner->x();
    const int top = owner->geometry().y() - owner->y();
    if (left <= 0 || top <= 0 || left >= kMaxFrameWidth || top >= kMaxTitleHeight)
        return {kMaxFrameWidth, kMaxTitleHeight};
    return {left, top};
}

}  // namespace

namespace DialogPlacement {

void centreOverOwner(QWidget* dialog) {
    if (!dialog || !dialog->parentWidget() || dialog->testAttribute(Qt::WA_Moved)) return;
    const QWidget* owner = dialog->parentWidget()->window();
    // The size the dialog shows at; sized as showing sizes it, so its layout stays free to do
    // so again.
    if (!dialog->testAttribute(Qt::WA_Resized)) {
        dialog->adjustSize();
        dialog->setAttribute(Qt::WA_Resized, false);
    }
    const QPoint frame = frameOffset(owner);
    const QPoint centre = owner->mapToGlobal(QPoint(owner->width() / 2, owner->height() / 2));
    QPoint corner(centre.x() - dialog->width() / 2 - frame.x(),
                  centre.y() - dialog->height() / 2 - frame.y());
    QScreen* screen = owner->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        corner.setX(std::max(
            area.x(), std::min(corner.x(), area.x() + area.width() - dialog->width() - frame.x())));
        corner.setY(std::max(area.y(), std::min(corner.y(), area.y() + area.height() -
                                                                dialog->height() - frame.y())));
        if (QWindow* native = dialog->windowHandle()) native->setScreen(screen);
    }
    dialog->move(corner);
}

}  // namespace DialogPlacement
