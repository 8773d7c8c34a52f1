#include "gui/queue/QueueActions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>

QueueActions::QueueActions(QAbstractItemView* list, QObject* parent)
    : QObject(parent), m_list(list) {
    make(OpenQueue, tr("&Open Queue..."), "document-open",
         tr("Add the addresses of a saved queue file"))
        ->setShortcut(QKeySequence::Open);
    make(SaveQueue, tr("&Save Queue..."), "document-save", tr("Save the queue to a file"))
        ->setShortcut(QKeySequence::Save);
    make(AddUrl, tr("&Add Address..."), "list-add", tr("Type an address to add to the queue"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    make(Paste, tr("&Paste"), "edit-paste", tr("Add the addresses on the clipboard"))
        ->setShortcut(QKeySequence::Paste);
    make(Copy, tr("&Copy"), "edit-copy", tr("Copy the selected addresses"))
        ->setShortcut(QKeySequence::Copy);
    make(Cut, tr("Cu&t"), "edit-cut", tr("Copy the selected addresses and remove them"))
        ->setShortcut(QKeySequence::Cut);
    make(Clear, tr("C&lear"), "edit-clear", tr("Remove the selected rows, or all rows"))
        ->setShortcut(QKeySequence::Delete);
    make(Comment, tr("Co&mment..."), "document-edit",
         tr("Set the comment of the selected rows, or all rows"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    make(Download, tr("&Download"), "go-down", tr("Download the selected rows, or all rows, now"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    make(Schedule, tr("Sc&hedule..."), "appointment-new",
         tr("Start the selected rows, or all rows, at a chosen moment"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    make(Options, tr("Optio&ns..."), "preferences-system", tr("Change the settings"))
        ->setShortcut(QKeySequence::Preferences);
    make(About, tr("A&bout Ferry..."), "help-about", tr("Show what Ferry is and how to use it"));
    make(Close, tr("&Quit"), "application-exit", tr("Close Ferry"))->setShortcuts(quitKeys());
    make(SelectAll, tr("S&elect All"), "edit-select-all", tr("Select every row of the queue"))
        ->setShortcut(QKeySequence::SelectAll);
    make(MoveUp, tr("Move &Up"), "go-up", tr("Move the selected rows one place up"))
        ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    make(MoveDown, tr("Move Do&wn"), "go-down", tr("Move the selected rows one place down"))
        ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    make(MoveTop, tr("Move to &Top"), "go-top", tr("Move the selected rows to the top"))
        ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    make(MoveBottom, tr("Move to &Bottom"), "go-bottom", tr("Move the selected rows to the bottom"))
        ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_End));

    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &QueueActions::clipboardChanged);
    clipboardChanged();
}

// Ctrl+Q on every platform theme, beside the theme's own key where it has one.
QList<QKeySequence> QueueActions::quitKeys() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    // The check avoids a duplicate where the theme already binds Ctrl+Q. Otherwise it goes in
    // front, since the first key is the action's primary shortcut, and a theme without a quit key
    // still gets one.
    if (!keys.contains(ctrlQ)) keys.prepend(ctrlQ);
    return keys;
}

void QueueActions::clipboardChanged() {
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    // The clipboard may give no data object, which counts as no text.
    m_clipboardHasText = clipboard && clipboard->hasText();
    updateEnabled();
}

QAction* QueueActions::make(Command command, const QString& text, const QString& themeIcon,
                            const QString& statusTip) {
    auto* action = new QAction(QIcon::fromTheme(themeIcon), text, this);
    action->setStatusTip(statusTip);
    action->setShortcutContext(Qt::WindowShortcut);
    // The command's value is the array index, so the enum and the array size have to stay in step.
    m_actions[command] = action;
    return action;
}

void QueueActions::updateEnabled() {
    const bool hasRows = m_list->model()->rowCount() > 0;
    const bool hasSelection = m_list->selectionModel()->hasSelection();

    for (Command command : {Download, Comment, Schedule, SaveQueue, Clear, SelectAll})
        m_actions[command]->setEnabled(hasRows);
    for (Command command : {Copy, Cut, MoveUp, MoveDown, MoveTop, MoveBottom})
        m_actions[command]->setEnabled(hasSelection);
    m_actions[Paste]->setEnabled(m_clipboardHasText);
}

void QueueActions::fillContextMenu(QMenu& menu) const {
    menu.addActions({m_actions[Download], m_actions[Schedule], m_actions[Comment]});
    menu.addSeparator();
    QMenu* move = menu.addMenu(tr("Mo&ve"));
    move->addActions(
        {m_actions[MoveUp], m_actions[MoveDown], m_actions[MoveTop], m_actions[MoveBottom]});
    menu.addSeparator();
    menu.addActions({m_actions[Cut], m_actions[Copy], m_actions[Paste], m_actions[Clear],
                     m_actions[SelectAll]});
    menu.addSeparator();
    menu.addActions({m_actions[AddUrl], m_actions[OpenQueue], m_actions[SaveQueue]});
    menu.addSeparator();
    menu.addActions({m_actions[Options], m_actions[About], m_actions[Close]});
}
