#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <QTimer>

// Small helpers shared by the benchmarks that drive the real program.
namespace BenchSupport {

// Waits while serving this process's events (the bus answers keep coming in).
inline void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The number a line of /proc/PID/status gives after `field` ("VmRSS:"), 0 when it cannot be
// read.
inline long statusNumber(qint64 pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The resident memory of a process in KiB, 0 when it cannot be read.
inline long residentKiB(qint64 pid) { return statusNumber(pid, "VmRSS:"); }

// The threads of a process, 0 when they cannot be read.
inline long threadCount(qint64 pid) { return statusNumber(pid, "Threads:"); }

// Starts a virtual X server on `display` with openbox on it, and points DISPLAY there.
inline void startDesktop(const QString& display, QProcess& xvfb, QProcess& windowManager,
                         const QString& screen = QStringLiteral("1920x1080x24")) {
    xvfb.start(QStringLiteral("Xvfb"),
               {display, QStringLiteral("-screen"), QStringLiteral("0"), screen,
                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QThread::msleep(1000);
    qputenv("DISPLAY", display.toLatin1());
    windowManager.start(QStringLiteral("openbox"), {});
}

// Starts a virtual X server on a display it picks itself (-displayfd) with openbox on it, and
// points DISPLAY there. False when no server came up.
inline bool startFreeDesktop(QProcess& xvfb, QProcess& windowManager,
                             const QString& screen = QStringLiteral("1920x1080x24")) {
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    while (!number.contains('\n') && xvfb.waitForReadyRead(30000)) number += xvfb.readAll();
    if (number.trimmed().isEmpty()) return false;
    qputenv("DISPLAY", ":" + number.trimmed());
    windowManager.start(QStringLiteral("openbox"), {});
    QThread::msleep(1000);
    return true;
}

inline void stopDesktop(QProcess& xvfb, QProcess& windowManager) {
    windowManager.terminate();
    windowManager.waitForFinished();
    xvfb.terminate();
    xvfb.waitForFinished();
}

}  // namespace BenchSupport
