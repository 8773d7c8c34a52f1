// Downloads a large file from a local nginx through the real download run and its window
// (offscreen), and fetches the same file with `curl -o` in the same run; prints both and the
// ratios of throughput and CPU time.
// Usage: bench_download_run [MiB]   (default 1024)

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/AppSettingsStore.h"
#include "engine/CDownloadDlg.h"
#include "platform/NetworkLibrary.h"
#include "queue/CQueueView.h"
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
        for (qsizetype j = 0; j < block.size(); ++j) block[j] = char(i * 31 + j * 7 + j / 4093);
        file.write(block);
    }
}

// Runs the event loop, as the program does, until `done` holds.
template <typename F>
void waitUntil(F done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    poll.start(20);
    if (!done()) loop.exec();
}

// The whole window: created, its worker started, the data fetched; ends when the worker has
// ended (the pause after the URL is left out, the window's own clean-up is not timed).
Figures viaDownloadWindow(CQueueView& view, const QString& url, const QString& target) {
    Figures figures;
    const double cpuBefore = cpuSecondsOf(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    QPointer<CDownloadDlg> dlg = new CDownloadDlg(&view);
    dlg->AddItem(url, QString());
    dlg->run().setPauseAfterItem(std::chrono::milliseconds(0));
    dlg->CreateModeless();
    waitUntil([&] { return !dlg || dlg->workerEnded(); });
    figures.seconds = timer.nsecsElapsed() / 1e9;
    figures.cpuSeconds = cpuSecondsOf(RUSAGE_SELF) - cpuBefore;
    figures.bytes = QFile(target).size();
    waitUntil([&] { return dlg.isNull(); });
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
    std::printf("%-16s %8.1f MB/s  %6.2f s  CPU %6.2f s\n", name, f.bytes / f.seconds / 1e6,
                f.seconds, f.cpuSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NetworkLibrary::initialize();
    const qint64 mebibytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024;
    NginxServer nginx;
    writeSource(nginx.root() + "/big.bin", mebibytes);
    QTemporaryDir out;
    const QString url = nginx.url("/big.bin");
    const QString target = out.filePath("big.bin");

    AppSettingsStore settings;
    settings.update([&](AppSettings& s) {
        s.m_strDownloadDir = out.path() + u'/';
        s.m_nExistingFile = 3;
        s.m_nRetries = 0;
        s.m_nConnectTimeout = 60;
        s.m_nReceiveTimeout = 30;
    });
    CQueueView view(settings);

    Figures best[2];
    for (int round = 0; round < 3; ++round) {
        const Figures curl = viaCurl(url, target);
        QFile::remove(target);
        const Figures ours = viaDownloadWindow(view, url, target);
        QFile::remove(target);
        if (ours.bytes != mebibytes * 1024 * 1024 || curl.bytes != ours.bytes)
            qFatal("sizes differ");
        if (round == 0 || curl.seconds < best[0].seconds) best[0] = curl;
        if (round == 0 || ours.seconds < best[1].seconds) best[1] = ours;
    }
    print("curl -o", best[0]);
    print("download window", best[1]);
    std::printf("throughput ratio (ours / curl): %.2f\n", best[0].seconds / best[1].seconds);
    std::printf("CPU time ratio   (ours / curl): %.2f\n", best[1].cpuSeconds / best[0].cpuSeconds);
    NetworkLibrary::cleanup();
    return 0;
}
