#include "queue/DownloadDlgFactory.h"

// Interim until the download window is on this branch: no window opens, so the starter hands
// the addresses back to the queue.
QWidget* DownloadDlgFactory::open(CQueueView*, const QStringList&, const QStringList&) {
    return nullptr;
}
