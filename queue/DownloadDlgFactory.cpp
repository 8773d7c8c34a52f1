#include "queue/DownloadDlgFactory.h"

// Interim until the download window is on this branch: no window opens, so the starter hands
// the addresses back to the queue.
QWidget* DownloadDlgFactory::open(CQueueView*, const QStringList&, const QStringList&) {
    return nullptr;
}

namespace DownloadWindows {
namespace {

DownloadWindowFactory* g_factory = nullptr;

}  // namespace

void setFactory(DownloadWindowFactory* factory) { g_factory = factory; }

DownloadWindowFactory& factory() {
    static DownloadDlgFactory realWindows;
    return g_factory ? *g_factory : realWindows;
}

}  // namespace DownloadWindows
