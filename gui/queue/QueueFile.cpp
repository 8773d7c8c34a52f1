#include "gui/queue/QueueFile.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include "gui/platform/Modal.h"
#include "gui/queue/CQueueView.h"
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
bool writeWhole(QSaveFile& file, const QList<QueueRecord>& rows) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QueueFileWriter::write(buffer, rows);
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
    for (int i = 0; i < model.size(); ++i) {
        const QueueRow& at = model.row(i);
        QueueRecord row{at.url, at.comment, 0};
        if (ScheduleText::isScheduled(at.info)) row.scheduleTime = at.scheduleTime;
        rows.append(row);
    }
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
        saved = writeWhole(file, records());
    }
    if (!saved) {
        const QString reason = file.errorString();
        file.cancelWriting();
        showMessage(Strings::szQueueWriteError.arg(path, reason));
    }
    return saved;
}

template <typename Add>
QueueFile::ReadEnd QueueFile::readRows(QIODevice& device, Add add) {
    QueueFileReader reader(device);
    int count = 0;
    if (!reader.readCount(count)) return ReadEnd::Damaged;
    for (int i = 0; i < count; ++i) {
        QueueRecord row;
        if (!reader.readRow(row)) return ReadEnd::Damaged;
        add(row);
    }
    return ReadEnd::Complete;
}

QueueRow QueueFile::loadedRow(const QueueRecord& record) {
    QueueRow row{record.url, QString(), record.comment, record.scheduleTime, 0};
    if (record.scheduleTime != 0) row.info = ScheduleText::format(record.scheduleTime);
    return row;
}

void QueueFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(Strings::szCannotOpenPrefix + path);
        return;
    }
    ReadEnd end = ReadEnd::Complete;
    {
        WaitCursor wait;
        std::vector<QueueRow> rows;
        end = readRows(file, [&rows](const QueueRecord& row) { rows.push_back(loadedRow(row)); });
        m_view.AddRows(std::move(rows));
        m_view.LayoutColumns();
    }
    if (end == ReadEnd::Damaged) showMessage(Strings::szQueueReadError);
}

bool QueueFile::restore(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    std::vector<QueueRow> rows;
    readRows(file, [&rows](const QueueRecord& row) { rows.push_back(QueueRow{row.url, QString(), QString(), 0, 0}); });
    const int first = m_view.AddRows(std::move(rows));
    // One selection range for all rows: selecting row by row costs time with every row.
    if (m_view.rowCount() > first) m_view.selectRows(first, m_view.rowCount() - 1);
    m_view.LayoutColumns();
    return true;
}

void QueueFile::showMessage(const QString& text) {
    Modal::messageBox(text, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}
