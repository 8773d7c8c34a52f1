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
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>

#include "app/AppSettingsStore.h"
#include "bench/CurlPeer.h"
#include "gui/engine/CDownloadDlg.h"
#include "gui/queue/CQueueView.h"
#include "platform/NetworkLibrary.h"
#include "tests/support/NginxServer.h"

namespace {

using namespace CurlPeer;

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
    dlg->CreateModeless();
    waitUntil([&] { return !dlg || dlg->workerEnded(); });
    figures.seconds = timer.nsecsElapsed() / 1e9;
    figures.cpuSeconds = cpuSecondsOf(RUSAGE_SELF) - cpuBefore;
    figures.bytes = QFile(target).size();
    waitUntil([&] { return dlg.isNull(); });
    return figures;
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
        s.m_nPauseAfterUrl = 0;  // the pause after the URL is left out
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
    printRatios(best[0], best[1]);
    NetworkLibrary::cleanup();
    return 0;
}
