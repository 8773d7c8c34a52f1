#include "gui/queue/QueueStateStore.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstdio>
#include <vector>

#include "app/AppSettingsStore.h"
#include "gui/platform/Modal.h"
#include "gui/queue/CQueueView.h"
#include "gui/queue/QueueFile.h"
#include "platform/RegularFile.h"
#include "queue/DownloadRecordsFile.h"
#include "queue/InfoTextMatcher.h"
#include "queue/IntakeCheck.h"
#include "queue/QueueInfoFile.h"
#include "res/EngineStrings.h"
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

DownloadRecordsFile::Saved readRecords(const QString& path) {
    QFile file;
    if (!RegularFile::openForReading(file, path, nullptr)) return {};
    return DownloadRecordsFile::read(file.read(DownloadRecordsFile::kMaxBytes));
}

// How many lines of the download log past `offset` name each address: the URLs logged as
// finished after the save that still shows them held.
QHash<QString, int> loggedSince(const AppSettings& settings, qint64 offset) {
    QHash<QString, int> logged;
    if (offset < 0 || !settings.m_bLogToFile) return logged;
    QFile log;
    if (!RegularFile::openForReading(log, settings.m_strLogFile, nullptr) || log.size() <= offset ||
        !log.seek(offset))
        return logged;
    constexpr qint64 kMostRead = 64 * 1024 * 1024;
    for (const QByteArray& line : log.read(kMostRead).split('\n')) {
        const QString text = QString::fromLocal8Bit(line);
        const qsizetype separator = text.indexOf(Strings::szLogSeparator);
        if (separator > 0) ++logged[text.left(separator)];
    }
    return logged;
}

// A held URL the log shows finished is dropped, once per line.
bool finishedSinceSave(QHash<QString, int>& logged, const QString& url) {
    const auto found = logged.find(IntakeCheck::singleLine(url));
    if (found == logged.end() || *found == 0) return false;
    --*found;
    return true;
}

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
    QueueFile::ReadReport report;
    std::vector<QueueRow> rows = savedRows(file, report);
    file.close();
    const int back = int(rows.size());
    const int first = m_view.AddRows(std::move(rows));
    m_view.LayoutColumns();
    if (report.damaged) setAside(Strings::szStateDamaged, back);
    if (report.refused > 0) printLine(report.message());
    watchChanges();
    if (back > 0) resumeUnderWay(first);
}

std::vector<QueueRow> QueueStateStore::savedRows(QFile& file, QueueFile::ReadReport& report) {
    InfoTextMatcher infos(readInfoTexts(infoPath()));
    const DownloadRecordsFile::Saved records = readRecords(m_writer.recordsPath());
    QHash<QString, int> logged = loggedSince(m_view.settings().snapshot(), records.logSize);
    std::vector<QueueRow> rows;
    int index = 0;
    report = QueueFile::readRows(file, [&](const QueueRecord& saved) {
        const int row = index++;
        const bool held = records.heldFrom >= 0 && row >= records.heldFrom;
        QueueRow loaded = QueueFile::loadedRow(saved, infos.take(saved.url));
        if (held && finishedSinceSave(logged, saved.url)) return;
        loaded.record = DownloadRecordsFile::recordOf(records, row, saved.url);
        rows.push_back(std::move(loaded));
    });
    return rows;
}

// The rows that a quit stopped or a crash interrupted start again as the Download command
// starts rows; without ResumeAtStart they only keep their files, to continue when started.
void QueueStateStore::resumeUnderWay(int first) {
    QueueModel& model = *m_view.model();
    std::vector<CQueueView::Range> underWay;
    for (int r = first; r < model.size(); ++r) {
        const QueueRow& row = model.row(r);
        if (!row.record || !row.record->underWay || row.scheduleTime != 0) continue;
        if (!underWay.empty() && underWay.back().last == r - 1)
            underWay.back().last = r;
        else
            underWay.push_back({r, r});
    }
    if (underWay.empty()) return;
    if (m_view.settings().snapshot().m_bResumeAtStart) {
        m_view.DownloadRanges(underWay);
        return;
    }
    model.change(underWay, [](QueueRow& row) {
        auto record = std::make_shared<DownloadRecord>(*row.record);
        record->underWay = false;
        row.record = std::move(record);
    });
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
    m_view.ledger().setOnChange([this] { changed(); });
}

// The first change starts the wait; later ones ride along, so saves come at most once a second.
void QueueStateStore::changed() {
    if (!m_timer.isActive()) m_timer.start();
}

bool QueueStateStore::saveNow() {
    m_timer.stop();
    QString failure;
    QueueStateWriter::Held held;
    const QueueStateWriter::Rows rows = snapshot(held);
    if (m_writer.writeNow(rows, failure, held)) return true;
    reportSaveFailure(failure);
    return false;
}

bool QueueStateStore::saveAtEnd() {
    m_timer.stop();
    QString failure;
    QueueStateWriter::Held held;
    const QueueStateWriter::Rows rows = snapshot(held);
    if (m_writer.writeNow(rows, failure, held)) return true;
    printLine(failure);
    return false;
}

void QueueStateStore::saveInBackground() {
    QueueStateWriter::Held held;
    QueueStateWriter::Rows rows = snapshot(held);
    m_writer.writeLater(std::move(rows), held);
}

// The rows' texts are shared with the list, so the copy costs no text and the list may change
// while the worker writes it. The URLs the windows hold follow, as rows that say they were
// interrupted: that is what they are if this save is the last.
QueueStateWriter::Rows QueueStateStore::snapshot(QueueStateWriter::Held& held) const {
    const QueueModel& model = *m_view.model();
    const DownloadLedger& ledger = m_view.ledger();
    QueueStateWriter::Rows rows;
    rows.reserve(size_t(model.size()) + ledger.size());
    for (int r = 0; r < model.size(); ++r) rows.push_back(model.row(r));
    held.from = rows.size();
    held.logSize = ledger.empty() ? -1 : logSize();
    ledger.appendRows(rows, [](qint64 bytes) { return Strings::szInterruptedFormat.arg(bytes); });
    return rows;
}

qint64 QueueStateStore::logSize() const {
    const AppSettings settings = m_view.settings().snapshot();
    if (!settings.m_bLogToFile) return -1;
    const QFileInfo log(settings.m_strLogFile);
    return log.exists() ? log.size() : 0;
}

// Said once per run: the queue is saved every second, and one message is enough.
void QueueStateStore::reportSaveFailure(const QString& failure) {
    printLine(failure);
    Q_EMIT saveFailed(failure);
    if (m_failureShown || !Modal::canAsk()) return;
    m_failureShown = true;
    Modal::messageBox(failure, Modal::MbOk | Modal::MbIconExclamation, &m_view);
}
