#include "gui/queue/QueueFile.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QItemSelectionModel>
#include <QSaveFile>
#include <QTreeWidget>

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
    QTreeWidget* list = m_view.list();
    QList<QueueRecord> rows;
    rows.reserve(list->topLevelItemCount());
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QueueRecord row{item->text(CQueueView::ColumnUrl), item->text(CQueueView::ColumnComment),
                        0};
        if (ScheduleText::isScheduled(item->text(CQueueView::ColumnInfo)))
            row.scheduleTime =
                item->data(CQueueView::ColumnUrl, CQueueView::ScheduleTimeRole).toLongLong();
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

void QueueFile::addLoadedRow(const QueueRecord& row) {
    const int index = m_view.AddRow(row.url, QString(), QString());
    QTreeWidgetItem* item = m_view.list()->topLevelItem(index);
    if (!item) return;
    item->setText(CQueueView::ColumnComment, row.comment);
    item->setData(CQueueView::ColumnUrl, CQueueView::ScheduleTimeRole, row.scheduleTime);
    if (row.scheduleTime != 0)
        item->setText(CQueueView::ColumnInfo, ScheduleText::format(row.scheduleTime));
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
        end = readRows(file, [this](const QueueRecord& row) { addLoadedRow(row); });
        m_view.LayoutColumns();
    }
    if (end == ReadEnd::Damaged) showMessage(Strings::szQueueReadError);
}

bool QueueFile::restore(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QTreeWidget* list = m_view.list();
    int first = -1;
    int last = -1;
    readRows(file, [&](const QueueRecord& row) {
        const int index = m_view.AddRow(row.url, QString(), QString());
        if (index < 0) return;
        if (first < 0) first = index;
        last = index;
    });
    // One selection range for all rows: selecting row by row costs time with every row.
    if (first >= 0) {
        const QItemSelection rows(list->model()->index(first, 0),
                                  list->model()->index(last, CQueueView::ColumnCount - 1));
        list->selectionModel()->select(rows, QItemSelectionModel::Select);
    }
    m_view.LayoutColumns();
    return true;
}

void QueueFile::showMessage(const QString& text) {
    Modal::messageBox(text, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}
