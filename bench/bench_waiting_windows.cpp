// Download windows that wait, and an idle program, through the real program under a virtual X
// server of its own (a free display) with openbox, on a private session bus, in turns with
// another build (the tree before) in the same run:
//   - idle: the wake-ups per second of the program's main thread over SECONDS (default 60),
//     with nothing queued and no window but the main one;
//   - N windows held open (default 99 and 999): N addresses on a local socket that takes the
//     connections and never answers, handed over with one DownloadUrls call (MaxWindows=N,
//     connect and receive time-outs 600 s): the time until every window's worker runs, then the
//     CPU share of a core of the program and of the X server over 10 s while they wait;
//   - memory after runs: the resident memory of the idle program, then after four runs of 100
//     windows of 100 KiB files from a local nginx, each run waited out until its windows are
//     gone.
//
//   bench_waiting_windows [--ferry PROGRAM] [--before PROGRAM] [--rounds R] [--idle SECONDS]
//                         [--windows N]...
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "app/AutomationNames.h"
#include "bench/BenchSupport.h"
#include "tests/support/NginxServer.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/QueueCall.h"

namespace {

using BenchSupport::residentKiB;
using BenchSupport::threadCount;
using BenchSupport::wait;

// A listening socket that is never accepted from: the kernel completes the connections and
// keeps the requests, no answer ever comes.
class SilentServer {
public:
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_fd, 4096) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (m_fd >= 0) ::close(m_fd);
    }
    QString url(int i) const {
        return QStringLiteral("http://127.0.0.1:%1/wait%2.bin").arg(m_port).arg(i);
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

// User and system time of a process (or one of its threads) in clock ticks.
long long cpuTicks(qint64 pid, qint64 thread = 0) {
    QFile stat(thread ? QStringLiteral("/proc/%1/task/%2/stat").arg(pid).arg(thread)
                      : QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

long wakeUps(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    long total = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.contains("ctxt_switches:"))
            total += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    return total;
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(file.readAll().split(' ').value(0));
}

// The program with a home and a profile of its own.
class Ferry {
public:
    Ferry(const QString& program, int maxWindows) {
        const QString downloads = m_home.filePath(QStringLiteral("downloads"));
        QDir().mkpath(downloads);
        QDir().mkpath(m_home.filePath(QStringLiteral("config/ferry")));
        QFile profile(m_home.filePath(QStringLiteral("config/ferry/ferry.conf")));
        if (!profile.open(QIODevice::WriteOnly) ||
            !profile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return;
        profile.write(QStringLiteral("[Downloads]\nDownloadDir=%1/\nPlaySound=0\n[Connection]\n"
                                     "UseProxy=0\nMaxWindows=%2\nRetries=0\nPauseAfterUrl=0\n"
                                     "ConnectTimeout=600\nReceiveTimeout=600\n"
                                     "[Preferences]\nNotifications=0\n")
                          .arg(downloads)
                          .arg(maxWindows)
                          .toUtf8());
        profile.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_STATE_HOME"),
                           m_home.filePath(QStringLiteral("state")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.start(program, {});
        if (!m_process.waitForStarted()) return;
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        for (int i = 0; i < 400 && !bus->isServiceRegistered(AutomationNames::kService); ++i)
            wait(50);
        wait(2000);
        m_idleThreads = threadCount(pid());
    }
    ~Ferry() {
        m_process.terminate();
        if (!m_process.waitForFinished(60000)) m_process.kill();
        m_process.waitForFinished();
    }
    qint64 pid() const { return m_process.processId(); }
    long windowsOpen() const { return threadCount(pid()) - m_idleThreads; }
    void download(const QStringList& urls) {
        m_pending =
            std::make_unique<QDBusPendingCallWatcher>(QDBusConnection::sessionBus().asyncCall(
                queueCall(QStringLiteral("DownloadUrls"), {urls, QString()}), 0x7fffffff));
    }
    QString downloads() const { return m_home.filePath(QStringLiteral("downloads")); }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    long m_idleThreads = 0;
    std::unique_ptr<QDBusPendingCallWatcher> m_pending;
};

double idleWakeUps(const QString& program, int seconds) {
    Ferry ferry(program, 999);
    const long before = wakeUps(ferry.pid());
    wait(seconds * 1000);
    return double(wakeUps(ferry.pid()) - before) / seconds;
}

struct Waiting {
    double openSeconds = -1;
    double ferryCpu = 0;
    double serverCpu = 0;
};

Waiting heldOpen(const QString& program, int windows, const SilentServer& server, qint64 xPid) {
    Waiting w;
    Ferry ferry(program, windows);
    QStringList urls;
    for (int i = 0; i < windows; ++i) urls << server.url(i);
    QElapsedTimer timer;
    timer.start();
    ferry.download(urls);
    while (ferry.windowsOpen() < windows && timer.elapsed() < 300000) wait(10);
    if (ferry.windowsOpen() < windows) return w;
    w.openSeconds = timer.nsecsElapsed() / 1e9;
    wait(2000);
    const long long ferryBefore = cpuTicks(ferry.pid());
    const long long serverBefore = cpuTicks(xPid);
    QElapsedTimer span;
    span.start();
    wait(10000);
    const double ticks = double(sysconf(_SC_CLK_TCK)) * span.nsecsElapsed() / 1e9;
    w.ferryCpu = 100.0 * double(cpuTicks(ferry.pid()) - ferryBefore) / ticks;
    w.serverCpu = 100.0 * double(cpuTicks(xPid) - serverBefore) / ticks;
    return w;
}

struct AfterRuns {
    long idleKiB = 0;
    long afterKiB = 0;
    bool ok = false;
};

AfterRuns memoryAfterRuns(const QString& program, const NginxServer& nginx, int files) {
    AfterRuns a;
    Ferry ferry(program, files);
    a.idleKiB = residentKiB(ferry.pid());
    for (int run = 0; run < 4; ++run) {
        QStringList urls;
        for (int i = 0; i < files; ++i) urls << nginx.url(QStringLiteral("/m%1.bin").arg(i));
        ferry.download(urls);
        QElapsedTimer timer;
        timer.start();
        while (ferry.windowsOpen() < files / 2 && timer.elapsed() < 30000) wait(10);
        while (ferry.windowsOpen() > 0 && timer.elapsed() < 120000) wait(50);
        if (ferry.windowsOpen() > 0) return a;
        for (const QFileInfo& file : QDir(ferry.downloads()).entryInfoList(QDir::Files))
            QFile::remove(file.filePath());
    }
    wait(5000);
    a.afterKiB = residentKiB(ferry.pid());
    a.ok = true;
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList programs{QStringLiteral(FERRY_BINARY)};
    QStringList names{QStringLiteral("this tree")};
    int rounds = 2;
    int idleSeconds = 60;
    QList<int> windowCounts;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--ferry" && i + 1 < argc)
            programs[0] = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--before" && i + 1 < argc) {
            programs << QString::fromLocal8Bit(argv[++i]);
            names << QStringLiteral("before");
        } else if (arg == "--rounds" && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (arg == "--idle" && i + 1 < argc)
            idleSeconds = std::atoi(argv[++i]);
        else if (arg == "--windows" && i + 1 < argc)
            windowCounts << std::atoi(argv[++i]);
    }
    if (windowCounts.isEmpty()) windowCounts = {99, 999};

    QProcess xvfb, windowManager;
    if (!BenchSupport::startFreeDesktop(xvfb, windowManager)) return 1;
    PrivateSessionBus bus;
    QCoreApplication app(argc, argv);
    if (!bus.isRunning()) return 1;
    SilentServer silent;
    NginxServer nginx;
    constexpr int kRunFiles = 100;
    const QByteArray body(100 * 1024, 'm');
    for (int i = 0; i < kRunFiles; ++i) nginx.addFile(QStringLiteral("m%1.bin").arg(i), body);

    std::printf("| round | tree | load | idle wake-ups/s |");
    for (int n : windowCounts) std::printf(" %d windows open | Ferry CPU | X CPU |", n);
    std::printf(" memory idle | after 4 runs of 100 windows |\n|---|---|---|---:|");
    for (int i = 0; i < windowCounts.size(); ++i) std::printf("---:|---:|---:|");
    std::printf("---:|---:|\n");
    for (int round = 1; round <= rounds; ++round) {
        for (int p = 0; p < programs.size(); ++p) {
            std::printf("| %d | %s | %s | %.2f |", round, qPrintable(names[p]),
                        qPrintable(loadAverage()), idleWakeUps(programs[p], idleSeconds));
            std::fflush(stdout);
            for (int n : windowCounts) {
                const Waiting w = heldOpen(programs[p], n, silent, xvfb.processId());
                std::printf(" %.2f s | %.1f %% | %.1f %% |", w.openSeconds, w.ferryCpu,
                            w.serverCpu);
                std::fflush(stdout);
            }
            const AfterRuns a = memoryAfterRuns(programs[p], nginx, kRunFiles);
            std::printf(" %.0f MB | %.0f MB%s |\n", a.idleKiB / 1024.0, a.afterKiB / 1024.0,
                        a.ok ? "" : " (FAILED)");
            std::fflush(stdout);
        }
    }
    BenchSupport::stopDesktop(xvfb, windowManager);
    return 0;
}
