#include "gui/app/UrlHandOver.h"

#include <vector>

#include "app/AppSettingsStore.h"
#include "gui/platform/Sounds.h"
#include "gui/queue/CQueueView.h"
#include "queue/IntakeCheck.h"
#include "queue/QueueRow.h"
#include "res/IntakeStrings.h"

bool UrlHandOver::add(CQueueView& view, const QString& url, const QString& comment) {
    return addAll(view, {url}, comment).isEmpty();
}

QStringList UrlHandOver::addAll(CQueueView& view, const QStringList& urls, const QString& comment) {
    QStringList refused;
    std::vector<QueueRow> rows;
    rows.reserve(size_t(urls.size()));
    for (QString url : urls) {
        const QString reason = IntakeCheck::handOverRefusal(url, comment);
        if (reason.isEmpty())
            rows.push_back(QueueRow{url, QString(), comment, 0, 0});
        else
            refused << reason;
    }
    if (rows.empty()) return refused;
    view.AddRows(std::move(rows));
    view.LayoutColumns();
    if (view.settings().snapshot().m_bIntakeSounds) Sounds::play(Strings::szAddedSound);
    return refused;
}

bool UrlHandOver::download(CQueueView& view, const QStringList& urls, const QString& comment,
                           QString& refused) {
    std::vector<QueueRow> rows;
    rows.reserve(size_t(urls.size()));
    for (QString url : urls) {
        refused = IntakeCheck::handOverRefusal(url, comment);
        if (!refused.isEmpty()) return false;
        rows.push_back(QueueRow{url, QString(), comment, 0, 0});
    }
    if (rows.empty()) return true;
    const int first = view.AddRows(std::move(rows));
    view.LayoutColumns();
    view.DownloadRows(first, view.rowCount() - 1);
    return true;
}
