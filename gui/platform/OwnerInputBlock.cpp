/*
 * Looks at the application's events while the object exists and swallows those of the input kinds
 * below when their target widget lies in the owner's window.
 */
#include "gui/platform/OwnerInputBlock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

OwnerInputBlock::OwnerInputBlock(QWidget* owner, QWidget* open) : m_owner(owner), m_open(open) {
    qApp->installEventFilter(this);
}

OwnerInputBlock::~OwnerInputBlock() { qApp->removeEventFilter(this); }

bool OwnerInputBlock::eventFilter(QObject* watched, QEvent* event) {
    if (!m_owner || !isInput(event->type()) || !watched->isWidgetType()) return false;
    // A control maps to its top-level window, so a button inside the owner is blocked, while a
    // dialog the owner has is a window of its own and passes.
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    return window == m_owner && window != m_open;
}
