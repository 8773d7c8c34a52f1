#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QString>
#include <QStringList>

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
    // Adds the addresses in their order, each with the comment, in one insertion. When some are
    // refused, the others are still added and the error reply names each refused one, one line
    // per address; a plain reply means that every address was added.
    void AddUrls(const QStringList& urls, const QString& comment, const QDBusMessage& message);
    int RowCount();
    // Adds the rows of the queue file at the absolute `path` (a file opened while Ferry runs),
    // then asks the user whether to download them.
    void OpenQueueFile(const QString& path, const QDBusMessage& message);
    // Adds the addresses and downloads them at once, as the Download command does with chosen
    // rows (no question about the whole queue). One text that is not a URL refuses them all.
    void DownloadUrls(const QStringList& urls, const QString& comment, const QDBusMessage& message);
};
