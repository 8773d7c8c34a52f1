#include "gui/queue/QueueFile.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QSaveFile>
#include <QTreeWidget>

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

QStringList QueueFile::infoTexts() const {
    QAbstractItemModel* model = m_view.list()->model();
    QStringList texts;
    texts.reserve(model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, CQueueView::ColumnInfo).data().toString();
    return texts;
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

int QueueFile::addLoadedRow(const QueueRecord& row, const QString& info) {
    const int index = m_view.AddRow(row.url, info, QString());
    QTreeWidgetItem* item = m_view.list()->topLevelItem(index);
    if (!item) return index;
    item->setText(CQueueView::ColumnComment, row.comment);
    item->setData(CQueueView::ColumnUrl, CQueueView::ScheduleTimeRole, row.scheduleTime);
    if (row.scheduleTime != 0)
        item->setText(CQueueView::ColumnInfo, ScheduleText::format(row.scheduleTime));
    return index;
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
        report = readRows(file, [this](const QueueRecord& row) { addLoadedRow(row); });
        m_view.LayoutColumns();
    }
    if (report.damaged) showMessage(Strings::szQueueReadError);
    if (report.refused > 0) showMessage(report.message());
}

bool QueueFile::restore(const QString& path, QString* reason, int* selected) {
    QFile file;
    if (!RegularFile::openForReading(file, path, reason)) return false;
    QTreeWidget* list = m_view.list();
    QAbstractItemModel* model = list->model();
    // The rows that start at once are selected in runs of neighbours: selecting row by row
    // costs time with every row.
    QItemSelection rows;
    int runFirst = -1;
    int runLast = -1;
    int count = 0;
    const auto closeRun = [&] {
        if (runFirst >= 0)
            rows.select(model->index(runFirst, 0), model->index(runLast, CQueueView::ColumnCount - 1));
        runFirst = -1;
    };
    readRows(file, [&](const QueueRecord& row) {
        const int index = addLoadedRow(row);
        if (index < 0 || row.scheduleTime != 0) return closeRun();
        if (runFirst < 0 || index != runLast + 1) {
            closeRun();
            runFirst = index;
        }
        runLast = index;
        ++count;
    });
    closeRun();
    if (!rows.isEmpty()) list->selectionModel()->select(rows, QItemSelectionModel::Select);
    m_view.LayoutColumns();
    if (selected) *selected = count;
    return true;
}

void QueueFile::showMessage(const QString& text) {
    Modal::messageBox(text, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}
