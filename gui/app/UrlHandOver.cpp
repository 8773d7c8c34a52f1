#include "gui/app/UrlHandOver.h"

#include "app/AppSettingsStore.h"
#include "gui/platform/Sounds.h"
#include "gui/queue/CQueueView.h"
#include "queue/IntakeCheck.h"
#include "queue/QueueRow.h"
#include "res/IntakeStrings.h"

bool UrlHandOver::add(CQueueView& view, const QString& url, const QString& comment,
                      QString* reason) {
    QString address = url;
    const QString refusal = IntakeCheck::handOverRefusal(address, comment);
    if (!refusal.isEmpty()) {
        if (reason) *reason = refusal;
        return false;
    }
    view.AddRow(address, QString(), comment);
    view.LayoutColumns();
    if (view.settings().snapshot().m_bIntakeSounds) Sounds::play(Strings::szAddedSound);
    return true;
}

bool UrlHandOver::download(CQueueView& view, const QStringList& urls, const QString& comment, QString& refused) {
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
