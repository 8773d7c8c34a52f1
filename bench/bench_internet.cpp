// Reads a large file from a local nginx through InternetSession in 1024-byte reads into a file,
// and fetches the same file with `curl -o` in the same run; prints both and their ratios.
// Usage: bench_internet [MiB]   (default 1024)

#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "bench/CurlPeer.h"
#include "platform/InternetFile.h"
#include "platform/InternetSession.h"
#include "platform/NetworkLibrary.h"
#include "tests/support/NginxServer.h"

namespace {

using namespace CurlPeer;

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
        if (ours.bytes != mebibytes * 1024 * 1024 || curl.bytes != ours.bytes)
            qFatal("sizes differ");
        if (round == 0 || curl.seconds < best[0].seconds) best[0] = curl;
        if (round == 0 || ours.seconds < best[1].seconds) best[1] = ours;
    }
    print("curl -o", best[0]);
    print("InternetSession", best[1]);
    printRatios(best[0], best[1]);
    NetworkLibrary::cleanup();
    return 0;
}
