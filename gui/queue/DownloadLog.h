#pragma once

#include "platform/UiHandOff.h"

#include <QString>
#include <mutex>

class AppSettingsStore;
class QObject;

// Appends one line per finished address to the log file named in the settings. Callable from
// any thread: the lock is held only while one line is opened, appended and closed, and a
// failure is shown on the user-interface thread after the lock is released, while the caller
// waits for the user to close the message.
class DownloadLog {
public:
    // `uiContext` lives on the user-interface thread and owns the failure messages.
    DownloadLog(AppSettingsStore& settings, QObject* uiContext)
        : m_settings(settings), m_uiContext(uiContext), m_handOff(uiContext) {}

    void WriteLogLine(const QString& first, const QString& second);

private:
    // The failure text, or an empty text when the line was written.
    QString appendLine(const QString& path, const QByteArray& line);

    AppSettingsStore& m_settings;
    QObject* m_uiContext;
    UiHandOff m_handOff;
    std::mutex m_csLog;
};
