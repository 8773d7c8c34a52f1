/*
 * Opens one real download window per call, and picks the real factory or an installed replacement
 * each time a start asks for one.
 */
#include "gui/queue/DownloadDlgFactory.h"

#include "gui/engine/CDownloadDlg.h"

QWidget* DownloadDlgFactory::open(CQueueView* view, const QStringList& urls,
                                  const QStringList& comments, Focus focus, QString& failure) {
    auto* window = new CDownloadDlg(view);
    window->setAttribute(Qt::WA_ShowWithoutActivating, focus == Focus::Leave);
    for (qsizetype i = 0; i < urls.size(); ++i) window->AddItem(urls[i], comments.value(i));
    if (window->CreateModeless()) return window;
    failure = window->startFailure();
    // The reason is copied out first because it is read from the window object, which this delete
    // destroys.
    delete window;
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
