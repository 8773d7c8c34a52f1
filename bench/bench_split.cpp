// Several connections per file: one file from a local nginx that caps each connection at
// CAP MiB/s, through the real download run with Connections=8 and with one connection, beside
// `aria2c -x8 -s8 -k1M` of the same file, in turns in the same run; then a file from an uncapped
// nginx with Connections=8 and with one. Prints the median time of each and the ratios.
// Usage: bench_split [MIB [CAP [ROUNDS]]]   (default 64 MiB at 4 MiB/s, 3 rounds; the uncapped
//        file is 8 times as big)
//        bench_split get URL CONNECTIONS FOLDER   (one download, for timing the whole process)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/AppSettingsStore.h"
#include "bench/CurlPeer.h"
#include "engine/DownloadRun.h"
#include "platform/NetworkLibrary.h"
#include "tests/support/NginxServer.h"
#include "tests/support/RecordingHost.h"

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// One download through the real run; the seconds it took, or a fatal error when the file is
// not whole.
double viaRun(const QString& url, const QString& folder, int connections, qint64 bytes) {
    AppSettings s;
    s.m_strDownloadDir = folder + u'/';
    s.m_nExistingFile = 0;
    s.m_nConnectTimeout = 10;
    s.m_nReceiveTimeout = 60;
    s.m_nPauseAfterUrl = 0;
    s.m_nConnections = connections;
    AppSettingsStore store(s);
    RecordingHost host;
    DownloadRun run(host, store);
    run.AddItem(url, QString());
    QElapsedTimer timer;
    timer.start();
    run.run();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (host.logged.size() != 1 || (bytes >= 0 && host.samples.back().received != bytes))
        qFatal("the download did not end whole");
    return seconds;
}

double viaAria(const QString& url, const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    QProcess aria;
    aria.start(QStringLiteral("aria2c"),
               {"-q", "-x8", "-s8", "-k1M", "--allow-overwrite=true", "--file-allocation=none",
                "-d", folder, "-o", "aria.bin", url});
    if (!aria.waitForFinished(-1) || aria.exitCode() != 0) qFatal("aria2c failed");
    return timer.nsecsElapsed() / 1e9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void clear(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) dir.remove(name);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    NetworkLibrary::initialize();
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 4 && args[0] == "get") {
        viaRun(args[1], args[3], args[2].toInt(), -1);
        NetworkLibrary::cleanup();
        return 0;
    }
    const qint64 mebibytes = args.size() > 0 ? args[0].toLongLong() : 64;
    const int cap = args.size() > 1 ? args[1].toInt() : 4;
    const int rounds = args.size() > 2 ? args[2].toInt() : 3;
    const bool aria = !QStandardPaths::findExecutable(QStringLiteral("aria2c")).isEmpty();
    NginxServer capped(NginxServer::Tls::Off, int(cap * kMiB));
    NginxServer open;
    CurlPeer::writeSource(capped.root() + "/f.bin", mebibytes);
    CurlPeer::writeSource(open.root() + "/f.bin", mebibytes * 8);
    QTemporaryDir out;
    std::vector<double> eight, one, aria8, openEight, openOne;
    for (int round = 0; round < rounds; ++round) {
        eight.push_back(viaRun(capped.url("/f.bin"), out.path(), 8, mebibytes * kMiB));
        clear(out.path());
        if (aria) aria8.push_back(viaAria(capped.url("/f.bin"), out.path()));
        clear(out.path());
        one.push_back(viaRun(capped.url("/f.bin"), out.path(), 1, mebibytes * kMiB));
        clear(out.path());
        openEight.push_back(viaRun(open.url("/f.bin"), out.path(), 8, mebibytes * 8 * kMiB));
        clear(out.path());
        openOne.push_back(viaRun(open.url("/f.bin"), out.path(), 1, mebibytes * 8 * kMiB));
        clear(out.path());
    }
    std::printf("%lld MiB, each connection capped at %d MiB/s; medians of %d rounds\n", mebibytes,
                cap, rounds);
    std::printf("Ferry, 8 connections   %7.2f s\n", median(eight));
    std::printf("Ferry, 1 connection    %7.2f s\n", median(one));
    if (aria) std::printf("aria2c -x8 -s8         %7.2f s\n", median(aria8));
    std::printf("speed-up, 8 / 1 connection:  %.2f\n", median(one) / median(eight));
    if (aria)
        std::printf("time ratio, Ferry 8 / aria2c -x8: %.3f\n", median(eight) / median(aria8));
    std::printf("%lld MiB uncapped: 8 connections %.2f s, 1 connection %.2f s, ratio 8 / 1: %.3f\n",
                mebibytes * 8, median(openEight), median(openOne),
                median(openEight) / median(openOne));
    NetworkLibrary::cleanup();
    return 0;
}
