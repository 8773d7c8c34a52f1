#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <array>

class QAction;
class QMenu;
class QAbstractItemView;

// One QAction per command of the queue, shared by the context menu, the main window's menus
// and its tool bar. The actions are enabled by the rules of the queue's state: rows present,
// rows selected, text on the clipboard. Each command's owner connects its triggered() signal.
class QueueActions : public QObject {
    Q_OBJECT
public:
    enum Command {
        OpenQueue,
        SaveQueue,
        AddUrl,
        Paste,
        Copy,
        Cut,
        Clear,
        Comment,
        Download,
        Schedule,
        Options,
        About,
        Close,
        SelectAll,
        MoveUp,
        MoveDown,
        MoveTop,
        MoveBottom,
        CommandCount
    };

    QueueActions(QAbstractItemView* list, QObject* parent);

    QAction* action(Command command) const { return m_actions[command]; }
    // Applies the enabling rules to every action now. Whether the clipboard holds text is
    // asked only when the clipboard announces a change: under X each ask is a round trip.
    void updateEnabled();
    // The queue's context menu: every command, greyed by the same rules.
    void fillContextMenu(QMenu& menu) const;

private:
    static QList<QKeySequence> quitKeys();
    QAction* make(Command command, const QString& text, const QString& themeIcon,
                  const QString& statusTip);

    void clipboardChanged();

    QAbstractItemView* m_list;
    bool m_clipboardHasText = false;
    std::array<QAction*, CommandCount> m_actions{};
};
