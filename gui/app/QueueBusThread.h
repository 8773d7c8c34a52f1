#pragma once

#include <QThread>
#include <atomic>
#include <memory>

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
    // Once it returns, everything the thread did is done: the line may go.
    ~QueueBusThread();

    QueueBusThread(const QueueBusThread&) = delete;
    QueueBusThread& operator=(const QueueBusThread&) = delete;

    // False when the bus refused the registration.
    bool exported() const { return m_exported; }

private:
    // The thread's work: its calls until it is told to quit, then the anchor's end.
    void serve();

    QObject* m_anchor;  // deleted by the thread as it ends
    std::unique_ptr<QThread> m_thread;
    bool m_exported = false;
    // Set by the thread as its last act. QThread::wait orders the thread's work before what
    // follows it, but through locks that the sanitizers cannot see; this flag's release and
    // acquire order it visibly.
    std::atomic<bool> m_served = false;
};
