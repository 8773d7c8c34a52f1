#pragma once

#include <QThread>

class QDBusConnection;
class QueueCallLine;

// The thread that serves the queue's interface on the session bus (QueueDocAdaptor), so that
// its answers never wait behind the user-interface thread's work with hundreds of windows. The
// bus delivers a call in the thread of the object registered for it: here an anchor object
// that lives in this thread and carries the adaptor.
class QueueBusThread {
public:
    // Registers the interface at the document path of `bus`, then starts the thread; made on
    // the user-interface thread. The registration comes first because it reads the adaptor:
    // once the thread runs, only the thread touches the adaptor, up to deleting it.
    QueueBusThread(QueueCallLine& line, QDBusConnection& bus);
    // Stops the thread after the call it serves; the caller has unregistered the interface.
    ~QueueBusThread();

    QueueBusThread(const QueueBusThread&) = delete;
    QueueBusThread& operator=(const QueueBusThread&) = delete;

    // False when the bus refused the registration.
    bool exported() const { return m_exported; }

private:
    QThread m_thread;
    QObject* m_anchor;  // deleted in the thread as it ends
    bool m_exported = false;
};
