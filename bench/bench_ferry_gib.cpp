// One large file through the real program under a virtual X server (with a window manager) on a
// private session bus, beside `dd` writing as many bytes to the same disk and `curl -o` fetching
// the same file, in the same run. Every writer ends with its file flushed to the disk (fsync)
// inside its time: dd by conv=fsync, Ferry and curl by an fsync of the finished file. Prints each
// round (with the final fsync's share of curl's and Ferry's time) and the best of a few rounds:
// wall time of each, CPU time (user and system, every thread) of Ferry and of curl, and the
// ratios Ferry / dd and Ferry's CPU / curl's; then the median and range of each round's own
// ratios, which a round that the shared disk or processor slowed moves less than a best.
//
//   bench_ferry_gib [--display :80] [--dir FOLDER] [--ferry PROGRAM] [MIB [ROUNDS]]
//                                                           (default 1024 MiB, 3 rounds)
// FOLDER (default: the system's temporary folder) holds nginx's file, Ferry's profile and
// download folder, curl's and dd's output: one disk for all. PROGRAM replaces the ferry built
// with the benchmark (to compare two builds).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "app/AutomationNames.h"
#include "bench/BenchSupport.h"
#include "bench/CurlPeer.h"
#include "tests/support/NginxServer.h"
#include "tests/support/PrivateSessionBus.h"

namespace {

using BenchSupport::wait;
using CurlPeer::Figures;

// Puts the file's data on the disk; false when it cannot.
bool flushToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Every dirty page of the system written out, so no round pays for the one before.
void settle() {
    ::sync();
    QThread::msleep(500);
}

// utime + stime of every thread of a running process, in seconds; -1 when unreadable.
double cpuSecondsOfProcess(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    const double ticks = double(::sysconf(_SC_CLK_TCK));
    return (fields[11].toDouble() + fields[12].toDouble()) / ticks;  // utime, stime
}

Figures viaDd(const QString& target, qint64 mebibytes) {
    Figures f;
    const double cpuBefore = CurlPeer::cpuSecondsOf(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    const int code = QProcess::execute(
        QStringLiteral("dd"), {QStringLiteral("if=/dev/zero"), QStringLiteral("of=") + target,
                               QStringLiteral("bs=1M"), QStringLiteral("count=%1").arg(mebibytes),
                               QStringLiteral("conv=fsync"), QStringLiteral("status=none")});
    f.seconds = timer.nsecsElapsed() / 1e9;
    f.cpuSeconds = CurlPeer::cpuSecondsOf(RUSAGE_CHILDREN) - cpuBefore;
    f.bytes = code == 0 ? QFileInfo(target).size() : -1;
    return f;
}

Figures viaCurl(const QString& url, const QString& target) {
    QElapsedTimer timer;
    timer.start();
    Figures f = CurlPeer::viaCurl(url, target);
    const qint64 flushStart = timer.nsecsElapsed();
    if (!flushToDisk(target)) f.bytes = -1;
    f.seconds = timer.nsecsElapsed() / 1e9;
    f.flushSeconds = (timer.nsecsElapsed() - flushStart) / 1e9;
    return f;
}

// The running program with a profile and download folder of its own.
class Ferry {
public:
    Ferry(const QString& program, const QString& home)
        : m_downloads(home + QStringLiteral("/downloads")) {
        QDir().mkpath(m_downloads);
        QDir().mkpath(home + QStringLiteral("/config/ferry"));
        QFile profile(home + QStringLiteral("/config/ferry/ferry.conf"));
        if (!profile.open(QIODevice::WriteOnly)) return;
        profile.write(QStringLiteral("[Downloads]\nDownloadDir=%1/\nPlaySound=0\n[Connection]\n"
                                     "UseProxy=0\nRetries=0\nPauseAfterUrl=0\n"
                                     "[Preferences]\nNotifications=0\n")
                          .arg(m_downloads)
                          .toUtf8());
        profile.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.start(program, {});
        if (!m_process.waitForStarted()) return;
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        for (int i = 0; i < 200 && !bus->isServiceRegistered(AutomationNames::kService); ++i)
            wait(50);
        m_running = bus->isServiceRegistered(AutomationNames::kService);
        wait(500);
    }
    ~Ferry() {
        m_process.terminate();
        if (!m_process.waitForFinished(30000)) m_process.kill();
        m_process.waitForFinished();
    }
    bool running() const { return m_running; }
    QString downloads() const { return m_downloads; }

    // One DownloadUrls call; timed until the file is whole and on the disk.
    Figures fetch(const QString& url, const QString& name, qint64 size) {
        Figures f;
        const QString target = m_downloads + u'/' + name;
        const double cpuBefore = cpuSecondsOfProcess(m_process.processId());
        QElapsedTimer timer;
        timer.start();
        QDBusMessage call = QDBusMessage::createMethodCall(
            AutomationNames::kService, AutomationNames::kDocumentPath,
            AutomationNames::kQueueInterface, QStringLiteral("DownloadUrls"));
        call.setArguments({QStringList{url}, QString()});
        QDBusPendingCallWatcher started(QDBusConnection::sessionBus().asyncCall(call));
        while (QFileInfo(target).size() < size && timer.elapsed() < 600000) wait(5);
        const double cpuAfter = cpuSecondsOfProcess(m_process.processId());
        const qint64 flushStart = timer.nsecsElapsed();
        f.bytes = flushToDisk(target) ? QFileInfo(target).size() : -1;
        f.seconds = timer.nsecsElapsed() / 1e9;
        f.flushSeconds = (timer.nsecsElapsed() - flushStart) / 1e9;
        f.cpuSeconds = cpuAfter - cpuBefore;
        // The window closes and the row settles before the next round.
        wait(1000);
        return f;
    }

private:
    QString m_downloads;
    QProcess m_process;
    bool m_running = false;
};

bool sameBytes(const QString& a, const QString& b) {
    return QProcess::execute(QStringLiteral("cmp"), {QStringLiteral("-s"), a, b}) == 0;
}

void keepBest(Figures& best, const Figures& round, bool first) {
    if (first || round.seconds < best.seconds) best.seconds = round.seconds;
    if (first || round.cpuSeconds < best.cpuSeconds) best.cpuSeconds = round.cpuSeconds;
    best.bytes = round.bytes;
}

// "median (lowest to highest)" of per-round ratios.
QByteArray spread(QList<double> ratios) {
    std::sort(ratios.begin(), ratios.end());
    const qsizetype n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    return QByteArray::number(median, 'f', 2) + " (" + QByteArray::number(ratios.front(), 'f', 2) +
           " to " + QByteArray::number(ratios.back(), 'f', 2) + ")";
}

double loadAverage() {
    double load[1] = {0};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QString display = QStringLiteral(":80");
    QString folder = QDir::tempPath();
    QString program = QStringLiteral(FERRY_BINARY);
    QList<qint64> numbers;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--display" && i + 1 < argc)
            display = QString::fromLatin1(argv[++i]);
        else if (arg == "--dir" && i + 1 < argc)
            folder = QFile::decodeName(argv[++i]);
        else if (arg == "--ferry" && i + 1 < argc)
            program = QFile::decodeName(argv[++i]);
        else
            numbers << arg.toLongLong();
    }
    const qint64 mebibytes = std::max<qint64>(1, numbers.value(0, 1024));
    const int rounds = int(std::max<qint64>(1, numbers.value(1, 3)));
    const qint64 size = mebibytes * 1024 * 1024;

    QProcess xvfb, windowManager;
    BenchSupport::startDesktop(display, xvfb, windowManager);
    PrivateSessionBus bus;
    QCoreApplication app(argc, argv);
    if (!bus.isRunning()) return 1;
    qputenv("TMPDIR", QFile::encodeName(folder));
    QTemporaryDir work(folder + QStringLiteral("/bench_ferry_gib-XXXXXX"));
    if (!work.isValid()) qFatal("cannot make a folder in %s", qPrintable(folder));
    NginxServer nginx;
    CurlPeer::writeSource(nginx.root() + QStringLiteral("/big.bin"), mebibytes);
    settle();
    const QString source = nginx.root() + QStringLiteral("/big.bin");
    const QString url = nginx.url(QStringLiteral("/big.bin"));
    const QString curlTarget = work.filePath(QStringLiteral("curl.bin"));
    const QString ddTarget = work.filePath(QStringLiteral("dd.bin"));
    Ferry ferry(program, work.filePath(QStringLiteral("ferry")));
    if (!ferry.running()) qFatal("Ferry did not come up on the bus");
    const QString ferryTarget = ferry.downloads() + QStringLiteral("/big.bin");

    const double loadBefore = loadAverage();
    Figures best[3];                      // dd, curl, Ferry
    QList<double> timeRatios, cpuRatios;  // of each round, Ferry beside the peers of that round
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        settle();
        const Figures dd = viaDd(ddTarget, mebibytes);
        QFile::remove(ddTarget);
        settle();
        const Figures curl = viaCurl(url, curlTarget);
        QFile::remove(curlTarget);
        settle();
        const Figures ours = ferry.fetch(url, QStringLiteral("big.bin"), size);
        const bool exact = sameBytes(ferryTarget, source);
        QFile::remove(ferryTarget);
        ok = ok && dd.bytes == size && curl.bytes == size && ours.bytes == size && exact;
        std::printf(
            "round %d: dd %.2f s, curl %.2f s (CPU %.2f s, fsync %.2f s), Ferry %.2f s (CPU "
            "%.2f s, fsync %.2f s)\n",
            round + 1, dd.seconds, curl.seconds, curl.cpuSeconds, curl.flushSeconds, ours.seconds,
            ours.cpuSeconds, ours.flushSeconds);
        std::fflush(stdout);
        keepBest(best[0], dd, round == 0);
        keepBest(best[1], curl, round == 0);
        keepBest(best[2], ours, round == 0);
        timeRatios << ours.seconds / dd.seconds;
        cpuRatios << ours.cpuSeconds / curl.cpuSeconds;
    }
    std::printf("\n%lld MiB from a local nginx, best of %d rounds, load average %.1f -> %.1f\n\n",
                mebibytes, rounds, loadBefore, loadAverage());
    std::printf(
        "| dd bs=1M | curl -o | Ferry | Ferry / dd | curl CPU | Ferry CPU | Ferry CPU / curl CPU "
        "| checks |\n|---:|---:|---:|---:|---:|---:|---:|---|\n");
    std::printf("| %.2f s | %.2f s | %.2f s | %.2f | %.2f s | %.2f s | %.2f | %s |\n",
                best[0].seconds, best[1].seconds, best[2].seconds,
                best[2].seconds / best[0].seconds, best[1].cpuSeconds, best[2].cpuSeconds,
                best[2].cpuSeconds / best[1].cpuSeconds, ok ? "ok" : "FAILED");
    std::printf(
        "\nEach round's own ratios, median (lowest to highest): Ferry / dd %s, Ferry CPU / "
        "curl CPU %s\n",
        spread(timeRatios).constData(), spread(cpuRatios).constData());
    BenchSupport::stopDesktop(xvfb, windowManager);
    return ok ? 0 : 1;
}
