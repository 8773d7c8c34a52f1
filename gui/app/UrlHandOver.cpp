#include "gui/app/UrlHandOver.h"

#include "app/AppSettingsStore.h"
#include "platform/ParseUrl.h"
#include "gui/platform/Sounds.h"
#include "gui/queue/CQueueView.h"
#include "queue/QueueRow.h"
#include "res/AppStrings.h"
#include "res/IntakeStrings.h"

bool UrlHandOver::add(CQueueView& view, const QString& url, const QString& comment) {
    ParsedUrl parsed;
    if (!ParseUrl(url, parsed)) return false;
    view.AddRow(url, QString(), comment);
    view.LayoutColumns();
    if (view.settings().snapshot().m_bIntakeSounds) Sounds::play(Strings::szAddedSound);
    return true;
}

bool UrlHandOver::download(CQueueView& view, const QStringList& urls, const QString& comment, QString& refused) {
    for (const QString& url : urls) {
        ParsedUrl parsed;
        if (!ParseUrl(url, parsed)) {
            refused = Strings::szHandOverRefused.arg(url);
            return false;
        }
    }
    if (urls.isEmpty()) return true;
    std::vector<QueueRow> rows;
    rows.reserve(size_t(urls.size()));
    for (const QString& url : urls) rows.push_back(QueueRow{url, QString(), comment, 0, 0});
    const int first = view.AddRows(std::move(rows));
    view.LayoutColumns();
    view.DownloadRows(first, view.rowCount() - 1);
    return true;
}
