#include "gui/queue/QueueStateStore.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTreeView>
#include <cstdio>
#include <vector>

#include "app/StateFolder.h"
#include "gui/platform/Modal.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueFile.h"
#include "platform/RegularFile.h"
#include "queue/QueueFileWriter.h"
#include "queue/QueueInfoFile.h"
#include "res/QueueStrings.h"

namespace {

// The file is made in memory, handed over in one write, flushed and put in place by a rename,
// so the old file stays whole until the new one is.
bool writeAtomically(const QString& path, const QByteArray& bytes, QString& failure) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit())
        return true;
    failure = Strings::szQueueWriteError.arg(path, file.errorString());
    file.cancelWriting();
    return false;
}

// The information texts of the saved rows by address, each address's texts in row order.
QHash<QString, QStringList> readInfoTexts(const QString& path) {
    QHash<QString, QStringList> texts;
    QFile file;
    if (!RegularFile::openForReading(file, path, nullptr)) return texts;
    for (QueueInfoFile::Entry& entry : QueueInfoFile::read(file))
        texts[entry.url].append(std::move(entry.info));
    return texts;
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
    : QObject(parent), m_view(view), m_folder(std::move(folder)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { saveNow(); });
}

QString QueueStateStore::queuePath() const { return m_folder + QStringLiteral("/queue.fq"); }

QString QueueStateStore::infoPath() const { return m_folder + QStringLiteral("/queue.info"); }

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
    QHash<QString, QStringList> infos = readInfoTexts(infoPath());
    std::vector<QueueRow> rows;
    const QueueFile::ReadReport report = QueueFile::readRows(file, [&](const QueueRecord& row) {
        QStringList* texts = nullptr;
        if (auto found = infos.find(row.url); found != infos.end() && !found->isEmpty())
            texts = &*found;
        rows.push_back(QueueFile::loadedRow(row, texts ? texts->takeFirst() : QString()));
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
    Modal::messageBox(text, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}

void QueueStateStore::watchChanges() {
    if (m_watching) return;
    m_watching = true;
    QAbstractItemModel* model = m_view.list()->model();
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
    if (writeFiles(failure)) return true;
    reportSaveFailure(failure);
    return false;
}

// The companion goes first: a crash between the two writes leaves new texts beside the old
// rows, and texts are matched to rows by address.
bool QueueStateStore::writeFiles(QString& failure) {
    QString reason;
    if (!StateFolder::ensure(m_folder, &reason)) {
        failure = Strings::szStateFolderFailed.arg(m_folder, reason);
        return false;
    }
    const QueueFile source(m_view);
    const QList<QueueRecord> rows = source.records();
    const QStringList infos = source.infoTexts();
    QList<QueueInfoFile::Entry> entries;
    entries.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) entries.append({rows[i].url, infos.value(i)});

    QBuffer infoBytes;
    infoBytes.open(QIODevice::WriteOnly);
    QBuffer queueBytes;
    queueBytes.open(QIODevice::WriteOnly);
    if (!QueueInfoFile::write(infoBytes, entries) || !QueueFileWriter::write(queueBytes, rows)) {
        failure = Strings::szQueueWriteError.arg(queuePath(), queueBytes.errorString());
        return false;
    }
    return writeAtomically(infoPath(), infoBytes.data(), failure) &&
           writeAtomically(queuePath(), queueBytes.data(), failure);
}

// Said once per run: the queue is saved every second, and one message is enough.
void QueueStateStore::reportSaveFailure(const QString& failure) {
    printLine(failure);
    if (m_failureShown) return;
    m_failureShown = true;
    Modal::messageBox(failure, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}
