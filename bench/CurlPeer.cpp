/*
 * Downloads a URL with the curl program as a yardstick, recording elapsed time, CPU time and size,
 * and prints such figures and their ratios. It also writes the source file to be served. Failures
 * end the benchmark through qFatal.
 */
#include "bench/CurlPeer.h"

#include <sys/resource.h>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace CurlPeer {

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
        // Each byte depends only on block and position, so every run writes the same content;
        // block 0 starts with 0, block 1 with 31.
        for (qsizetype j = 0; j < block.size(); ++j) block[j] = char(i * 31 + j * 7 + j / 4093);
        file.write(block);
    }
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
    // RUSAGE_CHILDREN covers only children that have ended and been waited for, so this is read
    // after waitForFinished.
    figures.cpuSeconds = cpuSecondsOf(RUSAGE_CHILDREN) - cpuBefore;
    figures.bytes = QFile(target).size();
    return figures;
}

void print(const char* name, const Figures& f) {
    std::printf("%-16s %8.1f MB/s  %6.2f s  CPU %6.2f s\n", name, f.bytes / f.seconds / 1e6,
                f.seconds, f.cpuSeconds);
}

void printRatios(const Figures& curl, const Figures& ours) {
    // Times are inverted to compare speeds, which holds for equal sizes: curl 2 s and ours 4 s
    // give 0.50.
    std::printf("throughput ratio (ours / curl): %.2f\n", curl.seconds / ours.seconds);
    std::printf("CPU time ratio   (ours / curl): %.2f\n", ours.cpuSeconds / curl.cpuSeconds);
}

}  // namespace CurlPeer
