/*
 * Starts each thread through one process-wide starter that can be replaced, and falls back to a
 * plain std::thread while that starter is empty.
 */
#include "platform/WorkerThreads.h"

namespace {

WorkerThreads::Starter& installedStarter() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static WorkerThreads::Starter starter;
    return starter;
}

}  // namespace

std::thread WorkerThreads::start(std::function<void()> body) {
    const Starter& starter = installedStarter();
    if (starter) return starter(std::move(body));
    return std::thread(std::move(body));
}

void WorkerThreads::setStarter(Starter starter) { installedStarter() = std::move(starter); }
