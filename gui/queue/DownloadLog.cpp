#include "gui/queue/DownloadLog.h"

#include <QFile>
#include <QWidget>

#include "app/AppSettingsStore.h"
#include "gui/platform/Modal.h"
#include "queue/IntakeCheck.h"
#include "res/IntakeStrings.h"
#include "res/QueueStrings.h"

void DownloadLog::WriteLogLine(const QString& first, const QString& second) {
    const AppSettings settings = m_settings.snapshot();
    if (!settings.m_bLogToFile) return;
    const QString& path = settings.m_strLogFile;
    // A line break or control character in an address or comment would forge a line of its
    // own (or hide part of one): the log holds spaces in their place.
    const QByteArray line = (IntakeCheck::singleLine(first) + Strings::szLogSeparator +
                             IntakeCheck::singleLine(second) + Strings::szLineBreak)
                                .toLocal8Bit();

    QString failure;
    {
        std::lock_guard<std::mutex> lock(m_csLog);
        failure = appendLine(path, line);
    }
    if (failure.isEmpty()) return;
    m_handOff.ask(
        [this, failure] {
            return Modal::messageBox(failure, Modal::MbOk | Modal::MbIconExclamation,
                                     qobject_cast<QWidget*>(m_uiContext));
        },
        Modal::IdOk);
}

QString DownloadLog::appendLine(const QString& path, const QByteArray& line) {
    // Append mode puts every write at the end of the file, whatever else writes to it;
    // unbuffered, the line goes out in one write whose result is known here.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text |
                   QIODevice::Unbuffered))
        return Strings::szCannotOpenPrefix + path;
    const qint64 before = file.size();
    const bool written = file.write(line) == line.size();
    if (written) return QString();
    // A line cut short by a full disk would run into the next one: take the piece back.
    const QString reason = file.errorString();
    file.resize(before);
    return Strings::szLogWriteError.arg(path, reason);
}
