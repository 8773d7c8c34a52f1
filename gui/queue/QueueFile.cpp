#include "gui/queue/QueueFile.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

#include "gui/platform/Modal.h"
#include "gui/queue/CQueueView.h"
#include "platform/RegularFile.h"
#include "queue/IntakeCheck.h"
#include "queue/QueueFileReader.h"
#include "queue/QueueFileWriter.h"
#include "queue/ScheduleText.h"
#include "res/QueueStrings.h"

namespace {

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

Modal::FileRequest queueFileRequest(const QString& caption, const QString& filter) {
    Modal::FileRequest request;
    request.caption = caption;
    request.filter = filter;
    request.defaultSuffix = Strings::szQueueFileExt;
    return request;
}

// The file is made in memory and handed over in one write, then flushed and checked before it
// replaces the target: a short write (a full disk, a size limit) is reported by the write or
// the flush, where bytes buffered inside the file could otherwise be lost unnoticed.
bool writeWhole(QSaveFile& file, const QueueModel& model) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QueueFileWriter::write(buffer, model.size(), [&model](qsizetype i) {
        return QueueFileWriter::recordOf(model.row(int(i)));
    });
    const QByteArray& bytes = buffer.data();
    return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

}  // namespace

void QueueFile::SaveQueue() {
    const QString path = Modal::saveFileName(
        queueFileRequest(Strings::szSaveQueueCaption, Strings::szQueueSaveFilter), &m_view);
    if (!path.isEmpty()) save(path);
}

void QueueFile::LoadQueue() {
    const QString path = Modal::openFileName(
        queueFileRequest(Strings::szOpenQueueCaption, Strings::szQueueOpenFilter), &m_view);
    if (!path.isEmpty()) load(path);
}

QList<QueueRecord> QueueFile::records() const {
    const QueueModel& model = *m_view.model();
    QList<QueueRecord> rows;
    rows.reserve(model.size());
    for (int i = 0; i < model.size(); ++i) rows.append(QueueFileWriter::recordOf(model.row(i)));
    return rows;
}

bool QueueFile::save(const QString& path) {
    // The file is written beside the target and put in its place only when complete, so a
    // failure leaves the old file, or none, never half a queue.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        showMessage(Strings::szCannotOpenPrefix + path);
        return false;
    }
    bool saved = false;
    {
        WaitCursor wait;
        saved = writeWhole(file, *m_view.model());
    }
    if (!saved) {
        const QString reason = file.errorString();
        file.cancelWriting();
        showMessage(Strings::szQueueWriteError.arg(path, reason));
    }
    return saved;
}

QString QueueFile::ReadReport::message() const {
    if (refused == 0) return QString();
    return Strings::szQueueRowsRefused.arg(refused).arg(firstRefusal);
}

QueueFile::ReadReport QueueFile::readRows(QIODevice& device,
                                          const std::function<void(const QueueRecord&)>& add) {
    ReadReport report;
    QueueFileReader reader(device);
    int count = 0;
    if (!reader.readCount(count)) {
        report.damaged = true;
        return report;
    }
    for (int i = 0; i < count; ++i) {
        QueueRecord row;
        if (!reader.readRow(row)) {
            report.damaged = true;
            return report;
        }
        const QString refusal = IntakeCheck::refusal(row.url, row.comment);
        if (refusal.isEmpty()) {
            add(row);
        } else if (report.refused++ == 0) {
            report.firstRefusal = refusal;
        }
    }
    return report;
}

QueueRow QueueFile::loadedRow(const QueueRecord& record, const QString& info) {
    QueueRow row{record.url, info, record.comment, record.scheduleTime, 0};
    if (record.scheduleTime != 0) row.info = ScheduleText::format(record.scheduleTime);
    return row;
}

void QueueFile::load(const QString& path) {
    QFile file;
    QString reason;
    if (!RegularFile::openForReading(file, path, &reason)) {
        showMessage(Strings::szCannotOpenBecause.arg(path, reason));
        return;
    }
    ReadReport report;
    {
        WaitCursor wait;
        std::vector<QueueRow> rows;
        report =
            readRows(file, [&rows](const QueueRecord& row) { rows.push_back(loadedRow(row)); });
        m_view.AddRows(std::move(rows));
        m_view.LayoutColumns();
    }
    if (report.damaged) showMessage(Strings::szQueueReadError);
    if (report.refused > 0) showMessage(report.message());
}

bool QueueFile::restore(const QString& path, QString* reason, int* selected) {
    QFile file;
    if (!RegularFile::openForReading(file, path, reason)) return false;
    std::vector<QueueRow> rows;
    readRows(file, [&rows](const QueueRecord& row) { rows.push_back(loadedRow(row)); });
    const int first = m_view.AddRows(rows);
    // The rows that start at once are selected in runs of neighbours: selecting row by row
    // costs time with every row.
    int count = 0;
    const int added = std::min(int(rows.size()), m_view.rowCount() - first);
    for (int r = 0; r < added;) {
        if (rows[size_t(r)].scheduleTime != 0) {
            ++r;
            continue;
        }
        int last = r;
        while (last + 1 < added && rows[size_t(last) + 1].scheduleTime == 0) ++last;
        m_view.selectRows(first + r, first + last);
        count += last - r + 1;
        r = last + 1;
    }
    m_view.LayoutColumns();
    if (selected) *selected = count;
    return true;
}

void QueueFile::showMessage(const QString& text) {
    Modal::messageBox(text, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}
