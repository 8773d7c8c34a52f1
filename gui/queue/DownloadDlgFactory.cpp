#include "gui/queue/DownloadDlgFactory.h"

#include "gui/engine/CDownloadDlg.h"

QWidget* DownloadDlgFactory::open(CQueueView* view, const QStringList& urls,
                                  const QStringList& comments, Focus focus, QString& failure) {
    std::vector<DownloadItem> items;
    for (qsizetype i = 0; i < urls.size(); ++i)
        items.push_back({urls[i], comments.value(i), {}, 0});
    return openItems(view, items, focus, failure);
}

QWidget* DownloadDlgFactory::openItems(CQueueView* view, const std::vector<DownloadItem>& items,
                                       Focus focus, QString& failure) {
    auto* window = new CDownloadDlg(view);
    window->setAttribute(Qt::WA_ShowWithoutActivating, focus == Focus::Leave);
    for (const DownloadItem& item : items) window->AddItem(item);
    if (window->CreateModeless()) return window;
    failure = window->startFailure();
    delete window;
    return nullptr;
}

QWidget* DownloadWindowFactory::openItems(CQueueView* view, const std::vector<DownloadItem>& items,
                                          Focus focus, QString& failure) {
    QStringList urls;
    QStringList comments;
    for (const DownloadItem& item : items) {
        urls << item.url;
        comments << item.comment;
    }
    return open(view, urls, comments, focus, failure);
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
