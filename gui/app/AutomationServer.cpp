/*
 * Serves clients on the session bus: it hands out the document's path, shows the main window and
 * drops a client's hold when that client releases it or leaves the bus. RegisterAll() comes first,
 * since ExportDocument() does nothing before it; the export also needs a document with its view,
 * so it is called again after each window created here. Calls on the queue go through
 * m_queueCalls, which the thread in m_queueBus serves and which also publishes the row count.
 */
#include "gui/app/AutomationServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QTimer>

#include "app/AutomationNames.h"
#include "app/QueueCallLine.h"
#include "gui/app/CDownloadApp.h"
#include "gui/app/CQueueDoc.h"
#include "gui/app/QueueBusThread.h"
#include "gui/frame/CMainFrame.h"
#include "gui/queue/CQueueView.h"

QString AutomationNames::instanceService(qint64 pid) {
    // Process 4711 gets the service name with ".Instance4711" added, so two running instances do
    // not compete for it.
    return kService + QStringLiteral(".Instance%1").arg(pid);
}

AutomationServer::AutomationServer(CDownloadApp& app)
    : QObject(&app), m_app(app), m_queueCalls(std::make_unique<QueueCallLine>(this, [this] {
          // Looked up at each call, because the server is made before the main window; without a
          // view the count is 0.
          const CQueueView* view = m_app.queueView();
          return view ? view->rowCount() : 0;
      })) {}

AutomationServer::~AutomationServer() {
    // Without a bus connection nothing was registered, so there is nothing to take back.
    if (!m_registered) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(AutomationNames::kDocumentPath);
    bus.unregisterObject(AutomationNames::kApplicationPath);
    bus.unregisterService(AutomationNames::instanceService(QCoreApplication::applicationPid()));
    bus.unregisterService(AutomationNames::kService);
}

bool AutomationServer::RegisterAll(QString* error) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (error) *error = bus.lastError().message();
        return false;
    }
    // The objects are in place before the names are taken: a client that the bus held back
    // until Ferry started (activation) is served at once.
    bus.registerObject(AutomationNames::kApplicationPath, this, QDBusConnection::ExportAllSlots);
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &AutomationServer::clientLeft);
    // Must be set before the next call, which returns at once while it is false.
    m_registered = true;
    ExportDocument();
    // A second instance waits in line for the shared name instead of failing; its own name
    // is always its own.
    bus.interface()->registerService(AutomationNames::kService,
                                     QDBusConnectionInterface::QueueService,
                                     QDBusConnectionInterface::AllowReplacement);
    bus.registerService(AutomationNames::instanceService(QCoreApplication::applicationPid()));
    return true;
}

void AutomationServer::ExportDocument() {
    CQueueView* view = m_app.queueView();
    if (!m_registered || !m_app.document() || !view) return;
    // The signals are connected once only; a second export would otherwise publish every change
    // twice.
    if (!m_countFollowed) {
        m_countFollowed = true;
        QueueCallLine* line = m_queueCalls.get();
        const QAbstractItemModel* model = view->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, [line] { line->publish(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [line] { line->publish(); });
        connect(model, &QAbstractItemModel::modelReset, this, [line] { line->publish(); });
        // Rows that were there before the signals were connected are told now.
        line->publish();
    }
    if (m_queueBus) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_queueBus = std::make_unique<QueueBusThread>(*m_queueCalls, bus);
}

void AutomationServer::CloseQueueCalls() { m_queueCalls->close(); }

QDBusObjectPath AutomationServer::CreateDocument() {
    if (!m_app.document()) {
        m_app.CreateMainWindow();
        ExportDocument();
    }
    // A call from within the process has no sender, so it gets the path without locking the
    // document.
    if (calledFromDBus()) {
        // The sender's bus name is the key for both the lock and the watch. A client that crashes
        // leaves the bus, and clientLeft() then unlocks the document as Release() would.
        m_app.document()->lockForClient(message().service());
        m_watcher->addWatchedService(message().service());
    }
    return QDBusObjectPath(AutomationNames::kDocumentPath);
}

bool AutomationServer::ShowWindow(const QVariantMap& platformData) {
    const bool offscreen = QGuiApplication::platformName() == QLatin1StringView("offscreen");
    // A caller that sends no "display" counts as one without a screen, and this instance then
    // stays.
    if (offscreen && platformData.value(QStringLiteral("display")).toBool()) {
        // After the answer has gone: the end saves the state and lets the lock go.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    }
    if (!m_app.document()) {
        m_app.CreateMainWindow();
        ExportDocument();
    }
    m_app.mainFrame()->bringForward(
        platformData.value(QStringLiteral("activation-token")).toString());
    return true;
}

void AutomationServer::Release() {
    if (calledFromDBus()) clientLeft(message().service());
}

void AutomationServer::clientLeft(const QString& client) {
    // After a Release() the client is no longer watched, so its leaving the bus later does not
    // unlock a second time.
    m_watcher->removeWatchedService(client);
    if (CQueueDoc* document = m_app.document()) document->unlockForClient(client);
}
