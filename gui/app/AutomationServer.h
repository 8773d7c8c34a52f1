#pragma once

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>
#include <memory>

class CDownloadApp;
class QDBusServiceWatcher;
class QueueBusThread;
class QueueCallLine;

// Ferry's automation service on the session bus: the application object, from which a client
// obtains the document (creating it, with its window, when the program runs without one), and
// the document with its queue interface, which a thread of its own serves (QueueBusThread).
class AutomationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.ferry.Ferry.Application")
public:
    explicit AutomationServer(CDownloadApp& app);
    ~AutomationServer() override;

    // Registers the service names and the application object. False, with a reason, when
    // there is no session bus.
    bool RegisterAll(QString* error);
    // Exports the application's current document at the document path.
    void ExportDocument();
    // At quit: the queue interface takes no more calls, and the calls it acknowledged or still
    // has to answer are carried out now (their rows kept, nothing started).
    void CloseQueueCalls();

public Q_SLOTS:
    // The document's object path; creates the document and its window when there is none.
    // The calling client holds the document, and with it the application, until it calls
    // Release or leaves the bus.
    QDBusObjectPath CreateDocument();
    void Release();
    // A start of Ferry asks the running one to show its main window (restored from the tray or
    // from minimised, raised, activated with the caller's "activation-token"; created when the
    // program runs without one). True when it does; false when this Ferry cannot be seen (the
    // offscreen platform) and the caller can ("display" true): this Ferry then saves its state
    // and ends, and the caller takes the queue over.
    bool ShowWindow(const QVariantMap& platformData);

private:
    void clientLeft(const QString& client);

    CDownloadApp& m_app;
    QDBusServiceWatcher* m_watcher = nullptr;
    bool m_registered = false;
    std::unique_ptr<QueueCallLine> m_queueCalls;
    // Declared after the line: the thread that submits to it stops first.
    std::unique_ptr<QueueBusThread> m_queueBus;
    bool m_countFollowed = false;
};
