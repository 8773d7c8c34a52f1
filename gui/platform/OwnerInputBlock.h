#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// While it lives, the user's input to one window is refused (keys, mouse, wheel, closing),
// but not to the windows it owns that are given as open. Qt's own window modality also blocks
// the owner's owners: a box modal this way to a download window leaves the main window, its
// Quit and the tray free.
class OwnerInputBlock : public QObject {
public:
    OwnerInputBlock(QWidget* owner, QWidget* open);
    ~OwnerInputBlock() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_open;
};
