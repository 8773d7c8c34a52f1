/*
 * Runs a server program as a child process and holds the caller until it can be reached. There are
 * two ways to learn the port: choose one, start the program and try connecting until it accepts,
 * or let a Python script choose and read its announcement.
 */
#include "tests/support/ServerProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <stdexcept>

ServerProcess::~ServerProcess() { stop(); }

quint16 ServerProcess::freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port on 127.0.0.1");
    // The probe stops listening on return, so the port is free but not reserved; another process
    // may take it before the server binds.
    return probe.serverPort();
}

void ServerProcess::start(const QString& program, const QStringList& arguments,
                          const QString& workingDir) {
    m_program = program;
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setWorkingDirectory(workingDir);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error(
            ("cannot start " + program + ": " + m_process.errorString()).toStdString());
}

quint16 ServerProcess::startOnFreePort(const QString& program,
                                       const std::function<QStringList(quint16)>& prepare,
                                       const QString& workingDir) {
    for (int attempt = 0;; ++attempt) {
        const quint16 port = freePort();
        start(program, prepare(port), workingDir);
        try {
            waitUntilAccepting(port);
            return port;
        } catch (const std::runtime_error&) {
            stop();
            // Attempts count from 0, so the fifth failure is passed on. Errors from start() or
            // prepare lie outside the try and end the loop at once.
            if (attempt == 4) throw;
        }
    }
}

quint16 ServerProcess::startPythonServer(const QString& script, const QString& folder) {
    start(QStringLiteral("/usr/bin/python3"), {script, folder}, folder);
    m_process.setReadChannel(QProcess::StandardOutput);
    for (;;) {
        // One read may bring several lines, so buffered lines are used up before waiting for more.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(15000))
            throw std::runtime_error((script + " did not start: " + output()).toStdString());
        const QByteArray line = m_process.readLine().trimmed();
        // For example, the line "PORT 40123" returns 40123; lines without the prefix are dropped.
        if (line.startsWith("PORT ")) return quint16(line.mid(5).toUInt());
    }
}

QString ServerProcess::output() {
    // readAll() empties the buffer, so the text is gathered here and repeated calls return
    // everything so far.
    m_output += m_process.readAll();
    return QString::fromLocal8Bit(m_output);
}

void ServerProcess::waitUntilAccepting(quint16 port) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        if (!running()) throw std::runtime_error((m_program + " ended: " + output()).toStdString());
        QTcpSocket socket;
        socket.connectToHost(m_address, port);
        if (socket.waitForConnected(200)) return;
        QThread::msleep(20);
    }
    throw std::runtime_error(
        (m_program + " does not accept connections: " + output()).toStdString());
}

void ServerProcess::stop() {
    if (!running()) return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}
