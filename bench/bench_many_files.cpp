// Many small files through the real program under a virtual X server (with a window manager)
// on a private session bus, against curl --parallel in the same run: FILES files of SIZE KiB
// from a local nginx, handed over with one DownloadUrls call, for 10 and 999 windows with a
// PauseAfterUrl of 2000 and 0 ms. Prints the time until every file is complete, the peak
// resident memory of the program and the slowest bus answer (RowCount) while the windows open,
// run and close, with the phase it fell in: "opening" until the most windows were open at once,
// "closing" once every file was complete, "running" between. The open windows are counted by
// the program's threads, one worker per window.
//
//   bench_many_files [--display :62] [--ferry PROGRAM] [--windows N]... [--pause MS]...
//                    [FILES [SIZE_KIB]]
//
// (default 1000 files of 10 KiB, 10 and 999 windows, pauses of 2000 and 0 ms; PROGRAM replaces
// the ferry built with the benchmark, to compare another build in the same run)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/AutomationNames.h"
#include "bench/BenchSupport.h"
#include "tests/support/NginxServer.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/QueueCall.h"

namespace {

using BenchSupport::residentKiB;
using BenchSupport::threadCount;
using BenchSupport::wait;

int completeFiles(const QString& folder, qint64 size) {
    int complete = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        if (file.size() == size) ++complete;
    return complete;
}

struct Figures {
    double seconds = 0;
    long peakKiB = 0;
    double slowestAnswerMs = 0;
    const char* slowestPhase = "";
    bool ok = false;
};

// The slowest bus answer and where in the run it came.
class AnswerWatch {
public:
    void answered(double ms, qint64 at, long windows, bool allComplete) {
        if (windows > m_mostWindows) {
            m_mostWindows = windows;
            m_mostAt = at;
        }
        if (ms <= m_slowestMs) return;
        m_slowestMs = ms;
        m_slowestAt = at;
        m_slowestAfterAll = allComplete;
    }
    double slowestMs() const { return m_slowestMs; }
    const char* phase() const {
        if (m_slowestAfterAll) return "closing";
        return m_slowestAt <= m_mostAt ? "opening" : "running";
    }

private:
    double m_slowestMs = 0;
    qint64 m_slowestAt = 0;
    bool m_slowestAfterAll = false;
    long m_mostWindows = -1;
    qint64 m_mostAt = 0;
};

Figures viaFerry(const QString& program, const QStringList& urls, qint64 size, int windows,
                 int pause) {
    Figures f;
    QTemporaryDir home;
    const QString downloads = home.filePath(QStringLiteral("downloads"));
    QDir().mkpath(downloads);
    QDir().mkpath(home.filePath(QStringLiteral("config/ferry")));
    QFile profile(home.filePath(QStringLiteral("config/ferry/ferry.conf")));
    // Readable by its owner only, or the program warns about it in a box that stays open.
    if (!profile.open(QIODevice::WriteOnly) ||
        !profile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return f;
    profile.write(
        QStringLiteral(
            "[Downloads]\nDownloadDir=%1/\nPlaySound=0\n[Connection]\nUseProxy=0\nMaxWindows=%2\n"
            "Retries=0\nPauseAfterUrl=%3\n[Preferences]\nNotifications=0\n")
            .arg(downloads)
            .arg(windows)
            .arg(pause)
            .toUtf8());
    profile.close();

    QProcess ferry;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ferry.setProcessEnvironment(environment);
    ferry.start(program, {});
    if (!ferry.waitForStarted()) return f;
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    for (int i = 0; i < 200 && !bus->isServiceRegistered(AutomationNames::kService); ++i) wait(50);
    wait(500);

    const long idleThreads = threadCount(ferry.processId());
    QElapsedTimer timer;
    timer.start();
    QDBusPendingCallWatcher started(QDBusConnection::sessionBus().asyncCall(
        queueCall(QStringLiteral("DownloadUrls"), {urls, QString()}), 0x7fffffff));
    AnswerWatch watch;
    bool allComplete = false;
    long windowsOpen = 0;
    // Until every file is complete and then until the windows are gone (a minute at most).
    while (!allComplete ? timer.elapsed() < 900000
                        : windowsOpen > 0 && timer.elapsed() < f.seconds * 1000 + 60000) {
        QElapsedTimer answer;
        answer.start();
        const qint64 at = timer.elapsed();
        QDBusConnection::sessionBus().call(queueCall(QStringLiteral("RowCount"), {}), QDBus::Block,
                                           60000);
        windowsOpen = std::max(0L, threadCount(ferry.processId()) - idleThreads);
        watch.answered(answer.nsecsElapsed() / 1e6, at, windowsOpen, allComplete);
        f.peakKiB = std::max(f.peakKiB, residentKiB(ferry.processId()));
        if (!allComplete && completeFiles(downloads, size) == urls.size()) {
            allComplete = true;
            f.seconds = timer.nsecsElapsed() / 1e9;
        }
        wait(20);
    }
    f.slowestAnswerMs = watch.slowestMs();
    f.slowestPhase = watch.phase();
    f.ok = allComplete;
    if (!allComplete) f.seconds = timer.nsecsElapsed() / 1e9;
    ferry.terminate();
    if (!ferry.waitForFinished(30000)) ferry.kill();
    ferry.waitForFinished();
    return f;
}

double viaCurl(const QStringList& urls, int parallel, const QTemporaryDir& work) {
    const QString folder = work.filePath(QStringLiteral("curl%1").arg(parallel));
    QDir().mkpath(folder);
    QFile config(work.filePath(QStringLiteral("curl%1.conf").arg(parallel)));
    if (!config.open(QIODevice::WriteOnly)) return -1;
    for (int i = 0; i < urls.size(); ++i)
        config.write(QStringLiteral("url = \"%1\"\noutput = \"%2/f%3\"\n")
                         .arg(urls[i], folder)
                         .arg(i)
                         .toUtf8());
    config.close();
    QElapsedTimer timer;
    timer.start();
    const int code = QProcess::execute(
        QStringLiteral("curl"),
        {QStringLiteral("--silent"), QStringLiteral("--parallel"), QStringLiteral("--parallel-max"),
         QString::number(std::min(parallel, 300)), QStringLiteral("-K"), config.fileName()});
    return code == 0 ? timer.nsecsElapsed() / 1e9 : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QString display = QStringLiteral(":62");
    QString program = QStringLiteral(FERRY_BINARY);
    QList<int> numbers;
    QList<int> windowCounts;
    QList<int> pauses;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--display" && i + 1 < argc)
            display = QString::fromLatin1(argv[++i]);
        else if (arg == "--ferry" && i + 1 < argc)
            program = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--windows" && i + 1 < argc)
            windowCounts << QByteArray(argv[++i]).toInt();
        else if (arg == "--pause" && i + 1 < argc)
            pauses << QByteArray(argv[++i]).toInt();
        else
            numbers << arg.toInt();
    }
    if (windowCounts.isEmpty()) windowCounts = {10, 999};
    if (pauses.isEmpty()) pauses = {2000, 0};
    const int files = numbers.value(0, 1000);
    const qint64 size = qint64(numbers.value(1, 10)) * 1024;

    QProcess xvfb, windowManager;
    BenchSupport::startDesktop(display, xvfb, windowManager);
    PrivateSessionBus bus;
    QCoreApplication app(argc, argv);
    if (!bus.isRunning()) return 1;
    QTemporaryDir work;
    NginxServer nginx;
    const QByteArray body(size, 'x');
    QStringList urls;
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("f%1.bin").arg(i);
        nginx.addFile(name, body);
        urls << nginx.url(u'/' + name);
    }

    std::printf("%d files of %lld KiB from a local nginx\n\n", files, size / 1024);
    std::printf(
        "| windows | PauseAfterUrl | Ferry | curl --parallel (same parallelism) | ratio | Ferry's "
        "peak memory | slowest bus answer | checks |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (int windows : windowCounts) {
        for (int pause : pauses) {
            const Figures f = viaFerry(program, urls, size, windows, pause);
            const double curl = viaCurl(urls, windows, work);
            std::printf("| %d | %d ms | %.2f s | %.2f s | %.1f | %.0f MB | %.0f ms (%s) | %s |\n",
                        windows, pause, f.seconds, curl, f.seconds / curl, f.peakKiB / 1024.0,
                        f.slowestAnswerMs, f.slowestPhase, f.ok ? "ok" : "FAILED");
            std::fflush(stdout);
        }
    }
    BenchSupport::stopDesktop(xvfb, windowManager);
    return 0;
}
