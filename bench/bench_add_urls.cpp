// AddUrl called back to back, as a script or a browser sends addresses, through the real program
// under a virtual X server of its own (a free display) with openbox on a private session bus,
// with a saved queue of ROWS rows restored at its start, in turns with another build (the tree
// before) in the same run. For each size: the time until the restored rows are on the bus, the
// resident memory then and its peak during the restore, and CALLS AddUrl calls one right after
// the other's answer (median, 99th percentile and slowest), which also catches the saves of the
// queue made a second after each change.
//
//   bench_add_urls [--ferry PROGRAM] [--before PROGRAM] [--rounds R] [--calls CALLS] [ROWS...]
//                                                    (default 10000 100000 1000000, 500 calls)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/AutomationNames.h"
#include "bench/BenchSupport.h"
#include "queue/QueueFileWriter.h"
#include "tests/support/PrivateSessionBus.h"

namespace {

using BenchSupport::residentKiB;
using BenchSupport::wait;

QString urlOf(int i) {
    return QStringLiteral("http://mirror.example.org/pool/main/p/package-%1/file-%1.tar.gz").arg(i);
}

bool writeQueueFile(const QString& path, int rows) {
    QList<QueueRecord> records;
    records.reserve(rows);
    for (int i = 0; i < rows; ++i)
        records.append({urlOf(i), i % 3 ? QString() : QStringLiteral("c%1").arg(i), 0});
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && QueueFileWriter::write(file, records);
}

QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(AutomationNames::kService, AutomationNames::kDocumentPath,
                                       AutomationNames::kQueueInterface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 600000);
}

int rowCount() { return call(QStringLiteral("RowCount")).arguments().value(0).toInt(); }

struct Figures {
    double restoreMs = -1;
    long restoredKiB = 0;
    long peakKiB = 0;
    double median = 0, p99 = 0, slowest = 0;
    bool ok = false;
};

Figures measure(const QString& program, int rows, int calls) {
    Figures f;
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("state/ferry")));
    if (!writeQueueFile(home.filePath(QStringLiteral("state/ferry/queue.fq")), rows)) return f;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess ferry;
    ferry.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    ferry.start(program, {});
    if (!ferry.waitForStarted()) return f;
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    while (!bus->isServiceRegistered(AutomationNames::kService) && timer.elapsed() < 120000) {
        f.peakKiB = std::max(f.peakKiB, residentKiB(ferry.processId()));
        wait(5);
    }
    while (rowCount() < rows && timer.elapsed() < 120000) {
        f.peakKiB = std::max(f.peakKiB, residentKiB(ferry.processId()));
        wait(5);
    }
    f.restoreMs = timer.nsecsElapsed() / 1e6;
    wait(3000);
    f.restoredKiB = residentKiB(ferry.processId());
    f.peakKiB = std::max(f.peakKiB, f.restoredKiB);

    std::vector<double> times;
    times.reserve(size_t(calls));
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer one;
        one.start();
        if (call(QStringLiteral("AddUrl"), {urlOf(rows + i), QString()}).type() !=
            QDBusMessage::ReplyMessage)
            return f;
        times.push_back(one.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    f.median = times[times.size() / 2];
    f.p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    f.slowest = times.back();
    f.ok = rowCount() == rows + calls;
    ferry.kill();
    ferry.waitForFinished();
    return f;
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(file.readAll().split(' ').value(0));
}

}  // namespace

int main(int argc, char** argv) {
    QStringList programs{QStringLiteral(FERRY_BINARY)};
    QStringList names{QStringLiteral("this tree")};
    int rounds = 1;
    int calls = 500;
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--ferry" && i + 1 < argc) {
            programs[0] = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--before" && i + 1 < argc) {
            programs << QString::fromLocal8Bit(argv[++i]);
            names << QStringLiteral("before");
        } else if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (arg == "--calls" && i + 1 < argc) {
            calls = std::max(1, std::atoi(argv[++i]));
        } else {
            sizes << arg.toInt();
        }
    }
    if (sizes.isEmpty()) sizes = {10000, 100000, 1000000};

    QProcess xvfb, windowManager;
    if (!BenchSupport::startFreeDesktop(xvfb, windowManager, QStringLiteral("1280x1024x24")))
        return 1;
    PrivateSessionBus bus;
    QCoreApplication app(argc, argv);
    if (!bus.isRunning()) return 1;

    std::printf(
        "| round | tree | load | rows | restored | resident | peak | AddUrl median | p99 | "
        "slowest | checks |\n|---|---|---|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (int round = 1; round <= rounds; ++round)
        for (int rows : sizes)
            for (int p = 0; p < programs.size(); ++p) {
                const QString load = loadAverage();
                const Figures f = measure(programs[p], rows, calls);
                std::printf(
                    "| %d | %s | %s | %d | %.0f ms | %.0f MB | %.0f MB | %.2f ms | %.2f ms "
                    "| %.1f ms | %s |\n",
                    round, qPrintable(names[p]), qPrintable(load), rows, f.restoreMs,
                    f.restoredKiB / 1024.0, f.peakKiB / 1024.0, f.median, f.p99, f.slowest,
                    f.ok ? "ok" : "FAILED");
                std::fflush(stdout);
            }
    BenchSupport::stopDesktop(xvfb, windowManager);
    return 0;
}
