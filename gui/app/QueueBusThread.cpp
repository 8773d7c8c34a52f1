#include "gui/app/QueueBusThread.h"

#include <QDBusConnection>

#include "app/AutomationNames.h"
#include "gui/app/QueueDocAdaptor.h"

QueueBusThread::QueueBusThread(QueueCallLine& line, QDBusConnection& bus) : m_anchor(new QObject) {
    new QueueDocAdaptor(m_anchor, line);
    m_thread.setObjectName(QStringLiteral("ferry-bus"));
    m_anchor->moveToThread(&m_thread);
    // Calls that come before the thread runs wait in its queue.
    m_exported = bus.registerObject(AutomationNames::kDocumentPath, m_anchor,
                                    QDBusConnection::ExportAdaptors);
    m_thread.start();
}

QueueBusThread::~QueueBusThread() {
    // The anchor goes in its own thread as the thread ends; calls still queued for it get an
    // error answer from the bus as it goes.
    m_anchor->deleteLater();
    m_thread.quit();
    m_thread.wait();
}
