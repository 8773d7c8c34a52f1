/*
 * Holds the transfers in display order and serves them to Qt views as a table. A window adds a
 * row, keeps the id it gets and sends state reports and progress samples under it; a hash turns
 * the id into the current position, so whatever shifts rows must rebuild that hash before views
 * are told the change is over. Entries hold raw figures, with -1 for unknown, and the cell texts
 * are made from them on each request. A signal of its own announces changes to the finished rows,
 * which are the part that gets saved. Nothing here locks, so calls belong on the model's thread.
 */
#include "queue/TransferModel.h"

#include <QLocale>
#include <algorithm>

#include "engine/ProgressFigures.h"
#include "res/EnginePartsStrings.h"
#include "res/TransferStrings.h"

namespace {

TransferModel* g_current = nullptr;

using State = TransferEntry::State;

// One decimal in the user's locale, in binary units: 1536 bytes give 1.5 KiB in English.
QString dataSize(qint64 bytes) { return QLocale().formattedDataSize(bytes, 1); }

}  // namespace

TransferModel::TransferModel(QObject* parent) : QAbstractTableModel(parent) {}

TransferModel::~TransferModel() {
    // Only the registered model clears the pointer, so destroying another one leaves the current
    // list in place.
    if (g_current == this) g_current = nullptr;
}

TransferModel* TransferModel::current() { return g_current; }

void TransferModel::setCurrent(TransferModel* model) { g_current = model; }

TransferModel::Id TransferModel::add(const QString& url, const QString& fileName,
                                     std::function<void()> cancel) {
    // A new row goes to the end, so no other position shifts and one hash entry is enough.
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    Row r;
    r.id = m_nextId++;
    r.entry.url = url;
    r.entry.fileName = fileName;
    r.cancel = std::move(cancel);
    m_rows.append(std::move(r));
    m_index.insert(m_rows.constLast().id, row);
    endInsertRows();
    return m_rows.constLast().id;
}

// Merges a report into the row. An empty file name or path keeps the known one, while reason and
// details are overwritten even when empty, so an old error goes with the next state. An id whose
// row was removed is ignored, as its window may still be reporting.
void TransferModel::report(Id id, const ItemReport& report, qint64 now) {
    const int row = rowOf(id);
    if (row < 0) return;
    TransferEntry& e = m_rows[row].entry;
    const bool wasFinished = e.finished();
    e.state = report.state;
    if (!report.fileName.isEmpty()) e.fileName = report.fileName;
    if (!report.path.isEmpty()) e.path = report.path;
    e.reason = report.reason;
    e.details = report.details;
    e.retryInSeconds = report.retryInSeconds;
    if (report.limitGroup) e.limitGroup = report.limitGroup;
    // Speed and time left belonged to the previous connection; -1 blanks both cells until a new
    // sample brings figures.
    if (report.state == State::Connecting || report.state == State::Retrying) {
        e.rate = -1;
        e.secondsLeft = -1;
    }
    // A waiting report leaves the figures alone. A cancelled one changes only the byte count, and
    // only when it brings one, so the row still shows how far it got.
    if (report.state != State::Waiting && report.state != State::Cancelled) {
        e.received = report.received;
        e.contentLength = report.contentLength;
        e.position = report.contentLength >= 0
                         ? ProgressFigures::progressPosition(report.received, report.contentLength)
                         : -1;
    } else if (report.state == State::Cancelled && report.received > 0) {
        e.received = report.received;
    }
    if (e.finished()) {
        e.secondsLeft = -1;
        if (e.state != State::Done) e.rate = -1;
        e.finishedAt = now;
    }
    rowChanged(row);
    // Only the step into a finished state counts, so a repeated end report does not announce the
    // history again. Dropping the callback makes a later cancel of this row return false.
    if (e.finished() && !wasFinished) {
        m_rows[row].cancel = nullptr;
        emit historyChanged();
    }
}

void TransferModel::progress(Id id, const ProgressSample& sample) {
    const int row = rowOf(id);
    // A sample that arrives after the end must not replace the final figures.
    if (row < 0 || m_rows[row].entry.finished()) return;
    TransferEntry& e = m_rows[row].entry;
    e.received = sample.received;
    e.contentLength = sample.contentLength;
    // Figures the sample leaves out keep their last value.
    if (sample.rate) e.rate = *sample.rate;
    if (sample.position) e.position = *sample.position;
    if (sample.secondsLeft) e.secondsLeft = *sample.secondsLeft;
    rowChanged(row);
}

// Saved rows take the first positions and push the present ones down: with 3 saved and 2 present,
// those at 0 and 1 move to 3 and 4, hence the reindex. Restored rows get fresh ids and no cancel
// callback. The history signal stays silent, as these entries are already saved.
void TransferModel::restore(const QList<TransferEntry>& entries) {
    if (entries.isEmpty()) return;
    beginInsertRows(QModelIndex(), 0, int(entries.size()) - 1);
    QList<Row> rows;
    rows.reserve(entries.size() + m_rows.size());
    for (const TransferEntry& e : entries) rows.append(Row{m_nextId++, e, nullptr});
    rows.append(m_rows);
    m_rows = std::move(rows);
    reindex();
    endInsertRows();
}

QList<TransferEntry> TransferModel::entries() const {
    QList<TransferEntry> out;
    out.reserve(m_rows.size());
    for (const Row& r : m_rows) out.append(r.entry);
    return out;
}

bool TransferModel::cancel(int row) {
    if (row < 0 || row >= m_rows.size() || !m_rows[row].cancel) return false;
    // The row is not changed here; its state follows from what the window reports.
    m_rows[row].cancel();
    return true;
}

void TransferModel::remove(int row) {
    if (row < 0 || row >= m_rows.size()) return;
    // Read before the row goes. Removing an unfinished row does not stop its window and leaves the
    // saved history as it was.
    const bool finished = m_rows[row].entry.finished();
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    reindex();
    endRemoveRows();
    if (finished) emit historyChanged();
}

void TransferModel::clearFinished() {
    const auto firstFinished =
        std::find_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.entry.finished(); });
    // A reset makes views drop their selection and scroll position, so it is avoided when there is
    // nothing to clear.
    if (firstFinished == m_rows.end()) return;
    beginResetModel();
    m_rows.removeIf([](const Row& r) { return r.entry.finished(); });
    reindex();
    endResetModel();
    emit historyChanged();
}

int TransferModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TransferModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TransferModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const TransferEntry& e = m_rows[index.row()].entry;
    switch (role) {
        case Qt::DisplayRole:
            return cellText(e, index.column());
        case Qt::ToolTipRole:
            // The other cells show their text as a tip when it does not fit.
            if (index.column() == ColumnName) return e.path.isEmpty() ? e.url : e.path;
            if (index.column() == ColumnState) return stateTip(e);
            return {};
        case Qt::AccessibleTextRole:
            return cellText(e, index.column());
        case PositionRole:
            // A finished download counts as full even when its length was never known and its
            // position is still -1.
            return e.state == State::Done ? ProgressFigures::kProgressMax : e.position;
        default:
            return {};
    }
}

QVariant TransferModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case ColumnName:
            return Strings::szTransferName.text();
        case ColumnState:
            return Strings::szTransferState.text();
        case ColumnProgress:
            return Strings::szTransferProgress.text();
        case ColumnSize:
            return Strings::szTransferSize.text();
        case ColumnRate:
            return Strings::szTransferRate.text();
        case ColumnTimeLeft:
            return Strings::szTransferTimeLeft.text();
        default:
            return {};
    }
}

QString TransferModel::cellText(const TransferEntry& e, int column) const {
    switch (column) {
        case ColumnName:
            return e.fileName.isEmpty() ? e.url : e.fileName;
        case ColumnState:
            return stateText(e);
        case ColumnProgress: {
            const int position =
                e.state == State::Done ? ProgressFigures::kProgressMax : e.position;
            return position < 0 ? QString() : Strings::szPercentFormat.arg(position);
        }
        case ColumnSize:
            return sizeText(e);
        case ColumnRate:
            return rateText(e, m_rateInBits);
        case ColumnTimeLeft:
            return timeLeftText(e);
        default:
            return QString();
    }
}

QString TransferModel::stateText(const TransferEntry& e) {
    switch (e.state) {
        case State::Waiting:
            return Strings::szStateWaiting;
        case State::Connecting:
            return Strings::szStateConnecting;
        case State::Downloading:
            return Strings::szStateDownloading;
        case State::Retrying:
            // Without a countdown, at 0 seconds, the plain retry text is used.
            return e.retryInSeconds > 0 ? Strings::szStateRetryingIn.arg(e.retryInSeconds)
                                        : Strings::szStateRetrying;
        case State::Done:
            return Strings::szStateDone;
        case State::Failed:
            return e.reason.isEmpty() ? Strings::szStateFailed
                                      : Strings::szStateFailedWith.arg(e.reason);
        case State::Cancelled:
            // A quit's stop says so, with its bytes.
            return e.reason.isEmpty() ? Strings::szStateCancelled : e.reason;
        case State::WaitingForUser:
            return Strings::szStateWaitingForUser;
        case State::WaitingForSlot:
            return Strings::szStateWaitingForSlot;
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new state is not handled.
    return QString();
}

// The whole state, with the server's own words on a failure.
QString TransferModel::stateTip(const TransferEntry& e) {
    QString state = stateText(e);
    // Details equal to the reason would only repeat what the state text says.
    if (e.details.isEmpty() || e.details == e.reason) return state;
    return state + QStringLiteral("\n\n") + e.details;
}

QString TransferModel::sizeText(const TransferEntry& e) {
    // Nothing received and no length gives an empty cell; bytes without a length show alone; with
    // a length both show, even at 0 received.
    if (e.state == State::Waiting || (e.received == 0 && e.contentLength < 0)) return QString();
    if (e.contentLength < 0) return dataSize(e.received);
    return Strings::szSizeOfFormat.arg(dataSize(e.received), dataSize(e.contentLength));
}

QString TransferModel::rateText(const TransferEntry& e, bool inBits) {
    // A completed row keeps its rate, while failed and cancelled rows show none, whatever their
    // entry holds.
    if (e.rate < 0 || (e.finished() && e.state != State::Done)) return QString();
    return ProgressFigures::rateText(e.rate, inBits);
}

void TransferModel::setRateInBits(bool inBits) {
    if (inBits == m_rateInBits) return;
    m_rateInBits = inBits;
    // An empty list has no last row to name, and only the rate column depends on this setting.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, ColumnRate), index(int(m_rows.size()) - 1, ColumnRate));
}

QString TransferModel::timeLeftText(const TransferEntry& e) {
    if (e.secondsLeft < 0 || e.finished()) return QString();
    return ProgressFigures::formatTimeSpan(e.secondsLeft, Strings::szTimeSpanFormat);
}

void TransferModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// Walks over all rows, so it is kept for changes that shift positions; reports and samples never
// need it.
void TransferModel::reindex() {
    m_index.clear();
    m_index.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) m_index.insert(m_rows[i].id, i);
}
