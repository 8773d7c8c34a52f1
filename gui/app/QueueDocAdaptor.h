#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QString>

class CQueueDoc;

// The queue's face on the session bus: clients (a browser extension, a script, `ferry --add`)
// hand addresses to the running program.
class QueueDocAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.ferry.Ferry.Queue")
public:
    explicit QueueDocAdaptor(CQueueDoc* document);

public Q_SLOTS:
    // Adds the address to the end of the queue as a dropped address is added. A text that is not
    // a URL is refused with an error reply; nothing is shown to the user.
    void AddUrl(const QString& url, const QString& comment, const QDBusMessage& message);
    int RowCount();
};
