#pragma once

#include <functional>

// One Ferry per session. Before a start (plain, with a queue file, with --add) opens a window,
// it either becomes the session's Ferry, holding the state folder's lock (StateLock), or hands
// its request to the Ferry that runs and ends. Of two starts at the same instant the lock lets
// one through; the other waits until that one serves the session bus and hands over to it.
class InstanceClaim {
public:
    // What handing the start's request to the running Ferry gave: this exit code (0 or more),
    // kNotRunning (no Ferry answers: start anew) or kTakeOver (the running Ferry leaves so that
    // this start takes its queue over).
    static constexpr int kNotRunning = -1;
    static constexpr int kTakeOver = -2;
    using HandOver = std::function<int()>;

    // True when this process is to start as the session's Ferry (with the lock, or without it
    // when the lock's holder cannot be reached: the start then says so); false with the exit
    // code when the request was handed over.
    static bool settle(const HandOver& handOver, int& exitCode);

    // Asks the running Ferry to show its main window: 0 when it does, kNotRunning, kTakeOver.
    // `hasDisplay`: this start could show a window itself.
    static int showRunningWindow(bool hasDisplay);
};
