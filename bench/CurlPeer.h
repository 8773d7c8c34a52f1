#pragma once

#include <QString>

// What the benchmarks share: a source file for nginx to serve, the same download made by
// `curl -o` as the peer, and the printing of both with their ratios.
namespace CurlPeer {

struct Figures {
    double seconds = 0;
    double cpuSeconds = 0;
    qint64 bytes = 0;
    double flushSeconds = 0;  // of `seconds`, the final fsync, where a benchmark times it
};

// CPU time (user and system) of RUSAGE_SELF or RUSAGE_CHILDREN so far.
double cpuSecondsOf(int who);
// Writes a file of `mebibytes` MiB of varied bytes.
void writeSource(const QString& path, qint64 mebibytes);
// Fetches `url` into `target` with `curl -s -o`; the CPU time is curl's own.
Figures viaCurl(const QString& url, const QString& target);
void print(const char* name, const Figures& figures);
// Prints the throughput and CPU-time ratios ours / curl.
void printRatios(const Figures& curl, const Figures& ours);

}  // namespace CurlPeer
