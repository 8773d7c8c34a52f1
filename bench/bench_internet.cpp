// Reads a large file from a local nginx through InternetSession in 1024-byte reads into a file,
// and fetches the same file with `curl -o` in the same run; prints both and their ratios.
// Usage: bench_internet [MiB]   (default 1024)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "platform/InternetFile.h"
#include "platform/InternetSession.h"
#include "platform/NetworkLibrary.h"
#include "tests/support/NginxServer.h"

namespace {

struct Figures {
    double seconds = 0;
    double cpuSeconds = 0;
    qint64 bytes = 0;
};

double cpuSecondsOf(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void writeSource(const QString& path, qint64 mebibytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the source file");
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (qint64 i = 0; i < mebibytes; ++i) {
        for (qsizetype j = 0; j < block.size(); j += 8) block[j] = char(i + j);
        file.write(block);
    }
}

Figures viaSession(const QString& url, const QString& target) {
    Figures figures;
    const double cpuBefore = cpuSecondsOf(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    InternetSession session({});
    auto remote = session.OpenURL(url);
    if (!remote) qFatal("open failed");
    QFile local(target);
    if (!local.open(QIODevice::WriteOnly)) qFatal("cannot write the target");
    // The download loop's shape: 1024-byte reads, writes gathered into 64 KiB.
    QByteArray pending;
    pending.reserve(64 * 1024);
    char block[1024];
    while (const qint64 count = remote->Read(block, sizeof block)) {
        pending.append(block, count);
        figures.bytes += count;
        if (pending.size() >= 64 * 1024) {
            local.write(pending);
            pending.clear();
        }
    }
    local.write(pending);
    local.close();
    figures.seconds = timer.nsecsElapsed() / 1e9;
    figures.cpuSeconds = cpuSecondsOf(RUSAGE_SELF) - cpuBefore;
    return figures;
}

Figures viaCurl(const QString& url, const QString& target) {
    Figures figures;
    const double cpuBefore = cpuSecondsOf(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"), {"-s", "-o", target, url});
    if (!curl.waitForFinished(-1) || curl.exitCode() != 0) qFatal("curl failed");
    figures.seconds = timer.nsecsElapsed() / 1e9;
    figures.cpuSeconds = cpuSecondsOf(RUSAGE_CHILDREN) - cpuBefore;
    figures.bytes = QFile(target).size();
    return figures;
}

void print(const char* name, const Figures& f) {
    std::printf("%-16s %8.1f MB/s  %6.2f s  CPU %6.2f s\n", name, f.bytes / f.seconds / 1e6, f.seconds,
                f.cpuSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    NetworkLibrary::initialize();
    const qint64 mebibytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024;
    NginxServer nginx;
    writeSource(nginx.root() + "/big.bin", mebibytes);
    QTemporaryDir out;
    const QString url = nginx.url("/big.bin");
    const QString target = out.filePath("big.bin");

    Figures best[2];
    for (int round = 0; round < 2; ++round) {
        const Figures curl = viaCurl(url, target);
        QFile::remove(target);
        const Figures ours = viaSession(url, target);
        QFile::remove(target);
        if (ours.bytes != mebibytes * 1024 * 1024 || curl.bytes != ours.bytes) qFatal("sizes differ");
        if (round == 0 || curl.seconds < best[0].seconds) best[0] = curl;
        if (round == 0 || ours.seconds < best[1].seconds) best[1] = ours;
    }
    print("curl -o", best[0]);
    print("InternetSession", best[1]);
    std::printf("throughput ratio (ours / curl): %.2f\n", best[0].seconds / best[1].seconds);
    std::printf("CPU time ratio   (ours / curl): %.2f\n", best[1].cpuSeconds / best[0].cpuSeconds);
    NetworkLibrary::cleanup();
    return 0;
}
