/*
 * Starts a dbus-daemon on a socket in a temporary folder and points this process's environment at
 * it, so the session bus used here and in child processes is the test's own. Create the object
 * before anything calls QDBusConnection::sessionBus(), since Qt connects once and keeps that
 * connection. A failed start does not throw: it leaves a text in m_error and m_running false,
 * which also makes startKeyring() refuse. The environment variables stay set after the object is
 * gone.
 */
#include "tests/support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <stdexcept>

namespace {

// Its appearance on the bus is the sign that the keyring is ready.
const QString kSecretsName = QStringLiteral("org.freedesktop.secrets");

// The policy lets any client own any name and send to any other.
QByteArray busConfig(const QString& socketPath) {
    return QStringLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
               "1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:path=%1</listen>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n")
        .arg(socketPath)
        .toUtf8();
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString home = m_dir.filePath(QStringLiteral("home"));
    const QString runtime = m_dir.filePath(QStringLiteral("run"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    // A runtime directory has to be accessible to its owner alone.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = m_dir.filePath(QStringLiteral("bus"));
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(busConfig(socket)) < 0) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return;
    }
    // Flushes the text to disk before the daemon reads it.
    config.close();

    // Set before the daemons start, because they inherit it and then keep their files in the
    // temporary folder.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    m_address = QStringLiteral("unix:path=") + socket;
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLocal8Bit());

    try {
        // --nofork keeps the daemon the direct child that m_bus can watch and stop;
        // --print-address=1 sends the address to standard output, where the loop below looks for
        // it.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                     QStringLiteral("--config-file=") + config.fileName()},
                    m_dir.path());
    } catch (const std::runtime_error& e) {
        m_error = QString::fromLocal8Bit(e.what());
        return;
    }
    // The address is printed once the bus listens; notices may come before it.
    const QDeadlineTimer deadline(10000);
    // The printed address ends in "guid=" and an identifier, so this text marks the line.
    while (!m_bus.output().contains(QStringLiteral("guid="))) {
        if (deadline.hasExpired() || !m_bus.running()) {
            m_error = QStringLiteral("dbus-daemon did not start: ") + m_bus.output();
            return;
        }
        // Short waits let the loop notice an exited daemon well before the ten seconds are over.
        m_bus.process().waitForReadyRead(100);
    }
    m_running = true;
}

// Clients go before the bus: first the connection, then the keyring, and the daemon last.
PrivateSessionBus::~PrivateSessionBus() {
    if (!m_connectionName.isEmpty()) QDBusConnection::disconnectFromBus(m_connectionName);
    m_keyring.stop();
    m_bus.stop();
}

// Connects on the first call and returns the same connection later. Qt keeps connections by name
// for the whole process, so the counter gives each object a name of its own.
QDBusConnection PrivateSessionBus::connection() {
    if (m_connectionName.isEmpty()) {
        static int made = 0;
        m_connectionName = QStringLiteral("private-session-bus-%1").arg(++made);
        return QDBusConnection::connectToBus(m_address, m_connectionName);
    }
    return QDBusConnection(m_connectionName);
}

// Returns true only once the secrets service is registered, so callers can use it at once.
bool PrivateSessionBus::startKeyring() {
    if (!m_running) return false;
    try {
        m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                        {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                         QStringLiteral("--components=secrets")},
                        m_dir.path());
    } catch (const std::runtime_error& e) {
        m_error = QString::fromLocal8Bit(e.what());
        return false;
    }
    // The keyring's password comes on standard input.
    QProcess& keyring = m_keyring.process();
    keyring.write("test-keyring-password");
    keyring.waitForBytesWritten(5000);
    // End of input tells the keyring that the password is complete; no newline is sent.
    keyring.closeWriteChannel();
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // The interface is null when the session bus is not connected; the loop then runs until
        // the deadline or the keyring's exit.
        if (bus && bus->isServiceRegistered(kSecretsName)) return true;
        if (!m_keyring.running()) break;
        QThread::msleep(20);
    }
    m_error = QStringLiteral("the keyring did not appear on the bus: ") + m_keyring.output();
    return false;
}
