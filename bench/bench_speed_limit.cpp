// The speed limit's accuracy: one file sized to take SECONDS at LIMIT KiB/s from a local,
// unlimited nginx through the real download run with SpeedLimit=LIMIT, then two halves at once
// under the same limit, beside `curl --limit-rate` of the same file in the same run.
// Usage: bench_speed_limit [SECONDS [LIMIT]]   (default 20 s at 2048 KiB/s)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <thread>

#include "app/AppSettingsStore.h"
#include "bench/CurlPeer.h"
#include "engine/DownloadRun.h"
#include "platform/NetworkLibrary.h"
#include "tests/support/NginxServer.h"
#include "tests/support/RecordingHost.h"

namespace {

struct Timed {
    double seconds = 0;
    qint64 bytes = 0;
};

AppSettingsStore limitedSettings(const QString& folder, int limit) {
    AppSettings s;
    s.m_strDownloadDir = folder + u'/';
    s.m_nExistingFile = 1;
    s.m_nConnectTimeout = 10;
    s.m_nReceiveTimeout = 60;
    s.m_nSpeedLimit = limit;
    return AppSettingsStore(s);
}

// Every URL on a run of its own, all at once; the time until the last one ends.
Timed viaRuns(const QStringList& urls, const QString& folder, int limit) {
    AppSettingsStore store = limitedSettings(folder, limit);
    std::vector<RecordingHost> hosts(urls.size());
    std::vector<std::thread> threads;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < urls.size(); ++i)
        threads.emplace_back([&, i] {
            DownloadRun run(hosts[i], store);
            run.AddItem(urls[i], QString());
            run.run();
        });
    for (std::thread& t : threads) t.join();
    Timed timed{timer.nsecsElapsed() / 1e9, 0};
    for (const RecordingHost& h : hosts)
        if (!h.samples.empty()) timed.bytes += h.samples.back().received;
    return timed;
}

Timed viaCurl(const QString& url, const QString& target, int limit) {
    QElapsedTimer timer;
    timer.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {"-s", "--limit-rate", QStringLiteral("%1K").arg(limit), "-o", target, url});
    if (!curl.waitForFinished(-1) || curl.exitCode() != 0) qFatal("curl failed");
    return {timer.nsecsElapsed() / 1e9, QFile(target).size()};
}

void print(const char* name, const Timed& t, int limit) {
    const double rate = t.bytes / t.seconds / 1024;
    std::printf("%-22s %6.2f s  %8.1f KiB/s  %.3f of the limit\n", name, t.seconds, rate,
                rate / limit);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    NetworkLibrary::initialize();
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    const int limit = argc > 2 ? QByteArray(argv[2]).toInt() : 2048;
    const qint64 mebibytes = qint64(seconds) * limit / 1024;
    NginxServer nginx;
    CurlPeer::writeSource(nginx.root() + "/whole.bin", mebibytes);
    CurlPeer::writeSource(nginx.root() + "/half1.bin", mebibytes / 2);
    CurlPeer::writeSource(nginx.root() + "/half2.bin", mebibytes / 2);
    QTemporaryDir out;

    const Timed curl = viaCurl(nginx.url("/whole.bin"), out.filePath("curl.bin"), limit);
    const Timed one = viaRuns({nginx.url("/whole.bin")}, out.path(), limit);
    const Timed two =
        viaRuns({nginx.url("/half1.bin"), nginx.url("/half2.bin")}, out.path(), limit);
    if (one.bytes != mebibytes * 1024 * 1024 || two.bytes != one.bytes || curl.bytes != one.bytes)
        qFatal("sizes differ");
    std::printf("%lld MiB at %d KiB/s (%d s at the limit)\n", mebibytes, limit, seconds);
    print("curl --limit-rate", curl, limit);
    print("Ferry, one transfer", one, limit);
    print("Ferry, two at once", two, limit);
    std::printf("time ratio (Ferry one / curl): %.3f\n", one.seconds / curl.seconds);
    NetworkLibrary::cleanup();
    return 0;
}
