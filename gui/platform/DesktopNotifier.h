#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// Desktop notifications over the session bus (org.freedesktop.Notifications). Every call is
// asynchronous, so a slow or missing notification server never holds the window; without one
// nothing is shown and nothing fails. The actions "Open" and "Show in folder" are offered when
// the server lists the "actions" capability. Lives on the user-interface thread.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    struct Notice {
        QString title;
        QString body;
        QString openPath;   // offered as "Open" when not empty
        QString shownPath;  // offered as "Show in folder" when not empty
    };

    static DesktopNotifier& instance();
    void send(const Notice& notice);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    DesktopNotifier();
    void sendWith(const Notice& notice, bool withActions);

    QHash<uint, Notice> m_shown;  // notifications with actions, until closed
};
