#pragma once

#include <functional>
#include <thread>

// Where the download windows get their worker threads, and big transfers their receiving
// threads (InternetFile). The system may refuse a new thread (a
// process limit, no memory); start() then throws std::system_error as std::thread does, and
// the caller gives its work back instead of ending the program. Tests install a starter that
// refuses.
class WorkerThreads {
public:
    using Starter = std::function<std::thread(std::function<void()>)>;

    static std::thread start(std::function<void()> body);
    // Replaces how threads are started; an empty starter restores std::thread.
    static void setStarter(Starter starter);
};
