#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/UiHandOff.h"

// The calls that the bus thread takes for the queue, carried out on the user-interface thread
// one at a time in the order they came. The row count is published here after every change,
// so the bus thread answers a count at once while no call waits, and after the waiting calls
// otherwise: a client always counts the rows of the calls it made before.
class QueueCallLine {
public:
    // Running: the program goes on. Closing: the program is quitting; the call adds what it
    // brought, starts nothing and asks nothing.
    enum class Moment { Running, Closing };
    using Call = std::function<void(Moment)>;

    // Made on the user-interface thread, where `context` lives; `rows` reads the queue's row
    // count there.
    QueueCallLine(QObject* context, std::function<int()> rows);

    QueueCallLine(const QueueCallLine&) = delete;
    QueueCallLine& operator=(const QueueCallLine&) = delete;

    // Any thread: queues `call` behind those queued before. False, and nothing queued, once the
    // line is closed.
    bool submit(Call call);
    // Any thread: hands `answer` the row count that includes every call queued before: at once
    // on the calling thread when none waits, else on the user-interface thread after them.
    void count(std::function<void(int)> answer);
    // User-interface thread: the queue's rows changed by other means.
    void publish();
    // User-interface thread: takes no further call and carries out the waiting ones now.
    void close();

private:
    // A call that changes the queue, or a count to answer once the calls before it are done.
    struct Entry {
        Call call;
        std::function<void(int)> answer;
    };
    void runNext();

    std::function<int()> m_rowSource;
    std::mutex m_mutex;
    std::deque<Entry> m_calls;
    int m_busy = 0;  // calls taken out of the line and being carried out
    bool m_closed = false;
    int m_rows = 0;
    UiHandOff m_handOff;
};
