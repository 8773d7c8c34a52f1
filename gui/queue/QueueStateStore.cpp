#include "gui/queue/QueueStateStore.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <vector>

#include "gui/platform/Modal.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueFile.h"
#include "platform/RegularFile.h"
#include "queue/InfoTextMatcher.h"
#include "queue/QueueInfoFile.h"
#include "res/QueueStrings.h"

namespace {

// The information texts of the saved rows, in the order they were written.
QList<QueueInfoFile::Entry> readInfoTexts(const QString& path) {
    QFile file;
    if (!RegularFile::openForReading(file, path, nullptr)) return {};
    return QueueInfoFile::read(file);
}

// A name beside `path` that no file has yet: the path with ".damaged-" and the moment.
QString asideName(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);
    return name;
}

void printLine(const QString& text) { std::fprintf(stderr, "ferry: %s\n", qPrintable(text)); }

}  // namespace

QueueStateStore::QueueStateStore(CQueueView& view, QString folder, QObject* parent)
    : QObject(parent), m_view(view), m_writer(std::move(folder), [this](const QString& failure) {
          // From the worker thread: the user is told on this object's thread.
          m_handOff.post([this, failure] { reportSaveFailure(failure); });
      }) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &QueueStateStore::saveInBackground);
}

QString QueueStateStore::queuePath() const { return m_writer.queuePath(); }

QString QueueStateStore::infoPath() const { return m_writer.infoPath(); }

void QueueStateStore::setFileWriter(QueueStateWriter::FileWriter writer) {
    m_writer.setFileWriter(std::move(writer));
}

void QueueStateStore::restore() {
    const QString path = queuePath();
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        watchChanges();
        return;
    }
    QFile file;
    QString reason;
    if (!RegularFile::openForReading(file, path, &reason)) {
        setAside(reason, 0);
        watchChanges();
        return;
    }
    InfoTextMatcher infos(readInfoTexts(infoPath()));
    std::vector<QueueRow> rows;
    const QueueFile::ReadReport report = QueueFile::readRows(file, [&](const QueueRecord& row) {
        rows.push_back(QueueFile::loadedRow(row, infos.take(row.url)));
    });
    file.close();
    const int back = int(rows.size());
    m_view.AddRows(std::move(rows));
    m_view.LayoutColumns();
    if (report.damaged) setAside(Strings::szStateDamaged, back);
    if (report.refused > 0) printLine(report.message());
    watchChanges();
}

void QueueStateStore::setAside(const QString& why, int rowsBack) {
    const QString path = queuePath();
    const QString aside = asideName(path);
    QString text;
    if (QFile::rename(path, aside))
        text = Strings::szStateSetAside.arg(path, why, aside);
    else
        text = Strings::szStateNotSetAside.arg(path, why);
    if (rowsBack > 0) text += Strings::szStateRowsBack.arg(rowsBack);
    printLine(text);
    // Without a screen nobody could answer the box, and the start would wait for it.
    if (Modal::canAsk()) Modal::messageBox(text, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}

void QueueStateStore::watchChanges() {
    if (m_watching) return;
    m_watching = true;
    QAbstractItemModel* model = m_view.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &QueueStateStore::changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &QueueStateStore::changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, &QueueStateStore::changed);
    connect(model, &QAbstractItemModel::dataChanged, this, &QueueStateStore::changed);
    connect(model, &QAbstractItemModel::modelReset, this, &QueueStateStore::changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, &QueueStateStore::changed);
}

// The first change starts the wait; later ones ride along, so saves come at most once a second.
void QueueStateStore::changed() {
    if (!m_timer.isActive()) m_timer.start();
}

bool QueueStateStore::saveNow() {
    m_timer.stop();
    QString failure;
    if (m_writer.writeNow(snapshot(), failure)) return true;
    reportSaveFailure(failure);
    return false;
}

bool QueueStateStore::saveAtEnd() {
    m_timer.stop();
    QString failure;
    if (m_writer.writeNow(snapshot(), failure)) return true;
    printLine(failure);
    return false;
}

void QueueStateStore::saveInBackground() { m_writer.writeLater(snapshot()); }

// The rows' texts are shared with the list, so the copy costs no text and the list may change
// while the worker writes it.
QueueStateWriter::Rows QueueStateStore::snapshot() const {
    const QueueModel& model = *m_view.model();
    QueueStateWriter::Rows rows;
    rows.reserve(size_t(model.size()));
    for (int r = 0; r < model.size(); ++r) rows.push_back(model.row(r));
    return rows;
}

// Said once per run: the queue is saved every second, and one message is enough.
void QueueStateStore::reportSaveFailure(const QString& failure) {
    printLine(failure);
    Q_EMIT saveFailed(failure);
    if (m_failureShown || !Modal::canAsk()) return;
    m_failureShown = true;
    Modal::messageBox(failure, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}
