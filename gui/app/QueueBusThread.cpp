#include "gui/app/QueueBusThread.h"

#include <QDBusConnection>
#include <QEventLoop>

#include "app/AutomationNames.h"
#include "gui/app/QueueDocAdaptor.h"

QueueBusThread::QueueBusThread(QueueCallLine& line, QDBusConnection& bus)
    : m_anchor(new QObject), m_thread(QThread::create([this] { serve(); })) {
    new QueueDocAdaptor(m_anchor, line);
    m_thread->setObjectName(QStringLiteral("ferry-bus"));
    m_anchor->moveToThread(m_thread.get());
    // Calls that come before the thread runs wait in its queue.
    m_exported = bus.registerObject(AutomationNames::kDocumentPath, m_anchor,
                                    QDBusConnection::ExportAdaptors);
    m_thread->start();
}

QueueBusThread::~QueueBusThread() {
    // A quit asked for before the thread's loop runs still ends it.
    m_thread->quit();
    m_thread->wait();
    [[maybe_unused]] const bool served = m_served.load(std::memory_order_acquire);
}

void QueueBusThread::serve() {
    QEventLoop loop;
    loop.exec();
    // Calls still queued for the anchor get an error answer from the bus as it goes.
    delete m_anchor;
    m_served.store(true, std::memory_order_release);
}
