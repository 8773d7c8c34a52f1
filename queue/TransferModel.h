#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <functional>

#include "engine/ProgressSample.h"
#include "queue/TransferEntry.h"

// The transfers list: one row per URL that a download window holds or held, fed by the windows
// at their display pace (never per block). Rows are found by id through a hash, so updates stay
// cheap with thousands of rows. Finished rows stay until removed or cleared.
class TransferModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColumnName,
        ColumnState,
        ColumnProgress,
        ColumnSize,
        ColumnRate,
        ColumnTimeLeft,
        ColumnCount
    };
    // The percentage of ColumnProgress as an int, -1 while no length is known.
    static constexpr int PositionRole = Qt::UserRole;
    using Id = quint64;

    explicit TransferModel(QObject* parent = nullptr);
    ~TransferModel() override;

    // The list the download windows report to (none in tests without a main window).
    static TransferModel* current();
    static void setCurrent(TransferModel* model);

    // Adds a waiting URL; `cancel` stops the window that holds it.
    Id add(const QString& url, const QString& fileName, std::function<void()> cancel);
    // A state change of the URL; `now` (seconds since 1970) dates an end.
    void report(Id id, const ItemReport& report, qint64 now);
    // The newest figures of the URL.
    void progress(Id id, const ProgressSample& sample);

    // Puts saved finished entries at the top, before any added ones.
    void restore(const QList<TransferEntry>& entries);
    QList<TransferEntry> entries() const;
    const TransferEntry& entry(int row) const { return m_rows[row].entry; }
    int rowOf(Id id) const { return m_index.value(id, -1); }
    Id idAt(int row) const { return m_rows[row].id; }

    // Cancels the window of the row; false when that window is gone or the row has ended.
    bool cancel(int row);
    void remove(int row);
    void clearFinished();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The texts of the cells, also for tests.
    static QString stateText(const TransferEntry& e);
    static QString sizeText(const TransferEntry& e);
    static QString rateText(const TransferEntry& e, bool inBits = true);
    // The state with the server's own words on a failure, for the tool tip and Details.
    static QString stateTip(const TransferEntry& e);

    // Rates in bits per second (RateInBits) or in bytes.
    void setRateInBits(bool inBits);
    static QString timeLeftText(const TransferEntry& e);

signals:
    // An entry ended, or finished entries went: the saved list is out of date.
    void historyChanged();

private:
    struct Row {
        Id id = 0;
        TransferEntry entry;
        std::function<void()> cancel;
    };
    QString cellText(const TransferEntry& e, int column) const;
    void rowChanged(int row);
    void reindex();

    QList<Row> m_rows;
    QHash<Id, int> m_index;
    Id m_nextId = 1;
    bool m_rateInBits = true;
};
