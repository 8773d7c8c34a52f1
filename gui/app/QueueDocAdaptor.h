#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QString>
#include <QStringList>

#include <functional>

#include "app/QueueCallLine.h"

// The queue's face on the session bus: clients (a browser extension, a script, `ferry --add`)
// hand addresses to the running program. It lives in the bus thread (QueueBusThread): the checks
// and the row count are answered there at once, and what changes the queue goes through `line`
// to the user-interface thread, which answers once the rows are in.
class QueueDocAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.ferry.Ferry.Queue")
public:
    QueueDocAdaptor(QObject* anchor, QueueCallLine& line);

public Q_SLOTS:
    // Adds the address to the end of the queue as a dropped address is added. A text that is not
    // a URL is refused with an error reply; nothing is shown to the user.
    void AddUrl(const QString& url, const QString& comment, const QDBusMessage& message);
    // Adds the addresses in their order, each with the comment, in one insertion. When some are
    // refused, the others are still added and the error reply names each refused one, one line
    // per address; a plain reply means that every address was added.
    void AddUrls(const QStringList& urls, const QString& comment, const QDBusMessage& message);
    // The rows of the queue, those of every call this client made before included.
    int RowCount(const QDBusMessage& message);
    // Adds the rows of the queue file at the absolute `path` (a file opened while Ferry runs),
    // then asks the user whether to download them.
    void OpenQueueFile(const QString& path, const QDBusMessage& message);
    // Adds the addresses and downloads them at once, as the Download command does with chosen
    // rows (no question about the whole queue). One text that is not a URL refuses them all.
    void DownloadUrls(const QStringList& urls, const QString& comment, const QDBusMessage& message);

private:
    // Queues `apply` for the user-interface thread; the caller's answer comes from there. A
    // closing program takes no more: the call then gets no answer (the bus reports the program
    // gone), as nothing of it was added.
    void handOn(const QDBusMessage& message, std::function<void(QueueCallLine::Moment)> apply);

    QueueCallLine& m_line;
};
