#pragma once

#include <QDBusConnection>
#include <QString>
#include <QTemporaryDir>

#include "tests/support/ServerProcess.h"

// A session bus of the test's own, with no services that start on demand, and optionally the
// desktop keyring's Secret Service on it, unlocked headless. The process's
// DBUS_SESSION_BUS_ADDRESS, HOME and XDG_RUNTIME_DIR point into a temporary folder from
// construction on, so create it before anything talks to the session bus. Everything started here
// is stopped again. The process's own session bus connection is made once and stays on the
// first bus; connection() talks to this one whichever bus came first.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    bool isRunning() const { return m_running; }
    // Starts gnome-keyring-daemon's secrets component; true once it serves the bus.
    bool startKeyring();
    QString error() const { return m_error; }
    // A connection of this process to this bus, made on the first call and closed with the bus.
    QDBusConnection connection();

private:
    QTemporaryDir m_dir;
    // Declared after the folder, so both stop before it goes.
    ServerProcess m_bus;
    ServerProcess m_keyring;
    bool m_running = false;
    QString m_address;
    QString m_connectionName;
    QString m_error;
};
