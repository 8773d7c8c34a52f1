#pragma once

#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

// A server program that a test runs on 127.0.0.1: started on demand, waited for until its port
// accepts connections, and stopped when the object goes. Failures raise std::runtime_error.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // A port of 127.0.0.1 that nothing listens on at the moment of the call.
    static quint16 freePort();

    void start(const QString& program, const QStringList& arguments, const QString& workingDir);
    // Picks a free port, lets `prepare` write what the program needs for it and return its
    // arguments, starts the program and waits until the port accepts; a port taken by someone
    // else in between makes it try another. Returns the port.
    quint16 startOnFreePort(const QString& program,
                            const std::function<QStringList(quint16)>& prepare,
                            const QString& workingDir);
    // Starts one of our python servers (the script's path, given `folder`), which binds
    // a free port itself and prints "PORT <n>"; returns that port.
    quint16 startPythonServer(const QString& script, const QString& folder);
    // Waits until `port` accepts a connection; raises with the program's output if it ends first.
    void waitUntilAccepting(quint16 port);
    // The loopback address the program listens on (127.0.0.1 unless set, ::1 for IPv6).
    void setAddress(const QHostAddress& address) { m_address = address; }
    void stop();

    QProcess& process() { return m_process; }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    QString output();  // what the program wrote to its standard output and error so far

private:
    QProcess m_process;
    QString m_program;
    QByteArray m_output;
    QHostAddress m_address{QHostAddress::LocalHost};
};

// Reads a whole text file (for logs); empty when it does not exist.
QString readTextFile(const QString& path);
