#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/DownloadRecord.h"
#include "engine/ItemReport.h"
#include "queue/QueueRow.h"

// One URL on its way from the queue to a download window and on to its end.
struct DownloadItem {
    QString url;
    QString comment;
    std::shared_ptr<const DownloadRecord> record;  // its own file from before, if any
    quint64 id = 0;                                // its entry in the ledger, once it has one
};

// Every URL that has left the queue for a download and not yet ended: from the moment a start
// takes it (its window perhaps not open yet) until it is logged as finished or given back. The
// saved state holds these after the queue's rows, in their order, with the record of each
// one's local file as the window last reported it, so a crash loses none of them. Used on the
// user-interface thread only.
class DownloadLedger {
public:
    using Id = quint64;

    // Told after each change worth saving: entries added or ended, a URL's state or file.
    void setOnChange(std::function<void()> changed) { m_changed = std::move(changed); }

    // Enters the items and sets their ids. Their order is the order they come back in; with
    // `reversed` the items come last row first (the windows take a queue's rows that way) and
    // are entered in the rows' order.
    void add(std::vector<DownloadItem>& items, bool reversed);
    bool contains(Id id) const { return m_entries.count(id) != 0; }
    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }

    // What the window reported of the URL: its file, the bytes there, its validators.
    void report(Id id, const ItemReport& report);
    // The bytes that arrived, kept for the next save without asking for one.
    void progress(Id id, qint64 received);
    // The URL ends: logged (finished) or about to go back to the queue. The row it goes back
    // as, with its record when its file holds bytes.
    QueueRow take(Id id, const QString& info);
    // A quit stops the URL: it goes back with `info`, to start again at the next start.
    void stopped(Id id, const QString& info, qint64 received);
    // Every entry as the row it goes back as, in order; the ledger is then empty.
    std::vector<QueueRow> takeAll();

    // The entries as rows for a save (in order, their records marked under way), the
    // information text from `infoOf` for those no quit has stopped.
    void appendRows(std::vector<QueueRow>& rows,
                    const std::function<QString(qint64 bytes)>& infoOf) const;

private:
    struct Entry {
        QString url;
        QString comment;
        DownloadRecord record;
        std::optional<QString> stoppedInfo;  // set by a quit
    };
    static QueueRow rowOf(Entry entry, const QString& info);
    void changed() const;

    std::map<Id, Entry> m_entries;  // by id, which is their order
    Id m_next = 1;
    std::function<void()> m_changed;
};
