/*
 * Carries quit signals out of signal context to a callback on the event loop. The handler writes
 * the signal number as one byte, a notifier sees the pipe become readable, and readSignals()
 * drains it. The process-wide pipe also marks that an instance exists, so a second one stays
 * inactive.
 */
#include "platform/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, read by the event loop; -1 while no instance exists.
int g_pipe[2] = {-1, -1};

void onQuitSignal(int signalNumber) {
    // write() may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that will be read: dropping this one loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
    errno = savedErrno;
}

void closePipe() {
    for (int& fd : g_pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

bool installHandlers() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kQuitSignals) {
        if (::sigaction(signalNumber, &action, nullptr) != 0) return false;
    }
    return true;
}

void restoreDefaults() {
    for (int signalNumber : kQuitSignals) ::signal(signalNumber, SIG_DFL);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), m_onSignal(std::move(onSignal)) {
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    if (!installHandlers()) {
        // Some handlers may already be installed; they must go before the pipe they write to is
        // closed.
        restoreDefaults();
        closePipe();
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignals);
}

QuitSignals::~QuitSignals() {
    if (!m_notifier) return;
    // Handlers go first, then the notifier, and last the descriptors that both use.
    restoreDefaults();
    delete m_notifier;
    closePipe();
}

void QuitSignals::readSignals() {
    unsigned char numbers[16];
    for (;;) {
        const ssize_t count = ::read(g_pipe[0], numbers, sizeof numbers);
        // The pipe is non-blocking, so an empty one gives -1 here instead of stalling the event
        // loop.
        if (count <= 0) return;
        for (ssize_t i = 0; i < count; ++i) m_onSignal(numbers[i]);
    }
}
