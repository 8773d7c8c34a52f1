#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "queue/ColumnMaxima.h"
#include "queue/FileTypeClassifier.h"
#include "queue/QueueRow.h"

class QMimeData;

// The rows of the queue in one plain vector, with the text width of every cell measured once
// when the text arrives and kept, so the widest text of each column is known at any moment
// without measuring again. Rows come and go in batches: one insertion for any number of rows
// appended, one removal for any number of rows taken out.
class QueueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColumnUrl = 0, ColumnInfo = 1, ColumnComment = 2, ColumnCount = 3 };
    // Item data roles of column 0.
    enum Role { ScheduleTimeRole = Qt::UserRole, TypeClassRole = Qt::UserRole + 1 };
    // Rows first..last, both included.
    struct Range {
        int first;
        int last;
    };
    // The width of a text in pixels as the list draws it.
    using Measure = std::function<int(const QString&)>;
    // Makes a measure for one worker thread (with a font of its own): big batches are measured
    // on several threads, since measuring is most of the cost of adding a row.
    using MeasureMaker = std::function<Measure()>;
    static constexpr size_t kRowsPerThread = 4096;

    explicit QueueModel(QObject* parent = nullptr);

    // Replaces how texts are measured and measures every row again.
    void setMeasure(Measure measure, MeasureMaker forThreads = {});

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int size() const { return int(m_rows.size()); }
    const QueueRow& row(int r) const { return m_rows[size_t(r)].row; }
    QString text(int r, int column) const;
    QString heading(int column) const;

    // Appends the rows at the end in one insertion and returns the index of the first; rows
    // past the most a list can count are not added.
    int append(std::vector<QueueRow> rows);
    // Removes the rows of `ranges` (ascending, disjoint) in one removal.
    void remove(const std::vector<Range>& ranges);
    void clear();

    // Edits the information text, comment or schedule time of the rows of `ranges`
    // (ascending, disjoint) and tells the views once.
    void change(const std::vector<Range>& ranges, const std::function<void(QueueRow&)>& edit);
    void change(int r, const std::function<void(QueueRow&)>& edit);

    // Where move() takes rows: one place up or down, or all together to the top or bottom.
    enum class Place { Up, Down, Top, Bottom };
    // Moves the rows of `runs` (ascending, disjoint) and returns the runs they then fill. Rows
    // keep their order among themselves; a run already at the edge it goes to stays.
    std::vector<Range> move(const std::vector<Range>& runs, Place place);
    // Moves the rows of `runs` together to stand before row `before` (size() for the end).
    std::vector<Range> moveBefore(const std::vector<Range>& runs, int before);
    // Up to this many runs of at most so many rows in all move as one model move each; more
    // are moved in one pass and told as one layout change.
    static constexpr size_t kSeparateMoves = 16;
    static constexpr qint64 kRowsMovedSeparately = 4096;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    QStringList mimeTypes() const override;
    // The addresses of the dragged rows, one a line, in the queue's order.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Rows whose schedule time is not 0.
    qint64 scheduledCount() const { return m_scheduled; }

    // The widest measured text of a column over all rows, -1 without rows.
    int widestText(int column) const { return m_maxima[size_t(column)].widest(); }
    // The measured text width of a cell.
    int textWidth(int r, int column) const { return m_rows[size_t(r)].widths[size_t(column)]; }

private:
    struct Stored {
        QueueRow row;
        std::array<int, ColumnCount> widths{};
    };
    int measured(int column, const QString& text);
    void measureRow(Stored& stored);
    // Measures a big batch on several threads; false for a batch too small for threads.
    bool measureInParallel(std::vector<Stored>& rows) const;
    void count(const Stored& stored);
    void uncount(const Stored& stored);
    void remeasure(Stored& stored, const QueueRow& before);
    static const QString& field(const QueueRow& row, int column);
    // Rows first..last moved to stand before row `before` (numbered as before the move).
    struct BlockMove {
        int first;
        int last;
        int before;
    };
    void apply(const std::vector<BlockMove>& moves, const std::vector<Range>& runs, int gatherAt);
    void moveBlock(const BlockMove& move);
    // Puts rows lo..lo+order.size()-1 in the order `order` (old row offsets from lo) in one
    // layout change, the views' persistent indexes following their rows.
    void reorder(int lo, const std::vector<int>& order);

    // In blocks rather than one vector: appending a row never moves the rows before it, so one
    // more row costs the same at a million rows as at ten.
    std::deque<Stored> m_rows;
    std::array<ColumnMaxima, ColumnCount> m_maxima;
    std::array<QIcon, FileTypeClassifier::kClassCount> m_icons;
    Measure m_measure;
    MeasureMaker m_makeMeasure;
    // The last text measured in each column and its width: runs of equal texts (the pending
    // information, the comment of a whole paste) are measured once.
    std::array<QString, ColumnCount> m_lastText;
    std::array<int, ColumnCount> m_lastWidth{};
    qint64 m_scheduled = 0;
};
