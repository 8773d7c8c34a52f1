/*
 * Turns addresses into queue rows in two steps that may run on different threads. The first checks
 * each address and builds its row without touching a view; the second inserts the rows, lays out
 * the columns, then sounds or starts the downloads. Callers already on the user-interface thread
 * can use the functions that chain both.
 */
#include "gui/app/UrlHandOver.h"

#include "app/AppSettingsStore.h"
#include "gui/platform/Sounds.h"
#include "gui/queue/CQueueView.h"
#include "queue/IntakeCheck.h"
#include "res/IntakeStrings.h"

bool UrlHandOver::add(CQueueView& view, const QString& url, const QString& comment) {
    return addAll(view, {url}, comment).isEmpty();
}

QStringList UrlHandOver::addAll(CQueueView& view, const QStringList& urls, const QString& comment) {
    QStringList refused;
    std::vector<QueueRow> rows = take(urls, comment, refused);
    addTaken(view, std::move(rows));
    return refused;
}

bool UrlHandOver::download(CQueueView& view, const QStringList& urls, const QString& comment,
                           QString& refused) {
    std::vector<QueueRow> rows;
    if (!takeEvery(urls, comment, rows, refused)) return false;
    downloadTaken(view, std::move(rows));
    return true;
}

std::vector<QueueRow> UrlHandOver::take(const QStringList& urls, const QString& comment,
                                        QStringList& refused) {
    std::vector<QueueRow> rows;
    rows.reserve(size_t(urls.size()));
    // A copy per address, because the check trims it in place and the row must hold the trimmed
    // text.
    for (QString url : urls) {
        const QString reason = IntakeCheck::handOverRefusal(url, comment);
        if (reason.isEmpty())
            rows.push_back(QueueRow{url, QString(), comment, 0, 0});
        else
            refused << reason;
    }
    return rows;
}

bool UrlHandOver::takeEvery(const QStringList& urls, const QString& comment,
                            std::vector<QueueRow>& rows, QString& refused) {
    rows.clear();
    rows.reserve(size_t(urls.size()));
    for (QString url : urls) {
        // Overwritten on each pass, so it is empty after the last address passes. A refusal also
        // drops the rows already built, leaving the caller no partial set.
        refused = IntakeCheck::handOverRefusal(url, comment);
        if (!refused.isEmpty()) {
            rows.clear();
            return false;
        }
        rows.push_back(QueueRow{url, QString(), comment, 0, 0});
    }
    return true;
}

void UrlHandOver::addTaken(CQueueView& view, std::vector<QueueRow> rows, bool sound) {
    if (rows.empty()) return;
    view.AddRows(std::move(rows));
    view.LayoutColumns();
    if (sound && view.settings().snapshot().m_bIntakeSounds) Sounds::play(Strings::szAddedSound);
}

void UrlHandOver::downloadTaken(CQueueView& view, std::vector<QueueRow> rows) {
    if (rows.empty()) return;
    const int first = view.AddRows(std::move(rows));
    view.LayoutColumns();
    // With 5 rows queued and 3 added, first is 5 and the last index 7, so the older rows are not
    // started.
    view.DownloadRows(first, view.rowCount() - 1);
}
