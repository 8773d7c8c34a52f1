#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

class QLabel;
class QStatusBar;
class QAbstractItemView;

// The four information panes at the right of the main window's status bar: rows in the queue,
// selected rows, date and 12-hour time. Each pane is as wide as its text. They are refreshed
// as the minute turns and as soon as the rows or the selection change, and never else, so an
// idle window sleeps for a minute at a time; while a menu is open they step aside so the menu
// item's help text has the whole bar.
class StatusPanes : public QObject {
    Q_OBJECT
public:
    enum Pane { Count, Selected, Date, Time, PaneCount };
    using Clock = std::function<QDateTime()>;

    StatusPanes(QStatusBar* bar, QAbstractItemView* list, QObject* parent = nullptr);

    // Replaces the source of the current moment (local time).
    void setClock(Clock clock);
    // Builds every pane's text now and sizes the pane to it.
    void refresh();
    void setMenuOpen(bool open);

    QLabel* pane(Pane which) const { return m_panes[which]; }

    static QString rowCountText(int rows);
    static QString selectedCountText(int selected);
    static QString dateText(const QDateTime& moment);
    static QString timeText(const QDateTime& moment);

private:
    void scheduleRefresh();
    void setPaneText(Pane which, const QString& text);
    void armForNextMinute(const QDateTime& now);

    QAbstractItemView* m_list;
    std::array<QLabel*, PaneCount> m_panes{};
    QTimer m_timer;
    Clock m_clock;
    bool m_refreshPending = false;
};
