#include "queue/TransferHistoryStore.h"

#include "queue/TransferHistory.h"
#include "queue/TransferModel.h"

TransferHistoryStore::TransferHistoryStore(TransferModel& model, QString path, Report report,
                                           QObject* parent)
    : QObject(parent),
      m_model(model),
      m_path(std::move(path)),
      m_report(std::move(report)),
      m_writer([this](const QString& failure) {
          // From the worker thread: the failure is reported on this object's thread.
          m_handOff.post([this, failure] { reportFailure(failure); });
      }) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &TransferHistoryStore::saveInBackground);
    connect(&m_model, &TransferModel::historyChanged, this, [this] {
        m_unsaved = true;
        m_timer.start();
    });
}

TransferHistoryStore::~TransferHistoryStore() {
    if (m_unsaved) saveNow();
}

void TransferHistoryStore::setFileWriter(SerialWriter::FileWriter writer) {
    const std::lock_guard lock(m_mutex);
    m_fileWriter = std::move(writer);
}

SerialWriter::FileWriter TransferHistoryStore::fileWriter() const {
    const std::lock_guard lock(m_mutex);
    return m_fileWriter;
}

// The entries are taken here, on the model's thread; the worker only reads its copy.
SerialWriter::Write TransferHistoryStore::writeOfEntries() {
    m_unsaved = false;
    return [this, entries = TransferHistory::kept(m_model.entries())](QString& failure) {
        return TransferHistory::save(m_path, entries, &failure, fileWriter());
    };
}

void TransferHistoryStore::saveInBackground() { m_writer.writeLater(writeOfEntries()); }

bool TransferHistoryStore::saveNow() {
    m_timer.stop();
    QString failure;
    if (m_writer.writeNow(writeOfEntries(), failure)) return true;
    reportFailure(failure);
    return false;
}

// The list is saved after every change; one report of a failure is enough.
void TransferHistoryStore::reportFailure(const QString& failure) {
    if (m_failureReported) return;
    m_failureReported = true;
    if (m_report) m_report(failure);
}
