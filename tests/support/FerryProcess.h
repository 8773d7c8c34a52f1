#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// A program of the project (Ferry or its native-messaging host) started as the desktop or a
// browser starts it, headless, with a profile folder of its own; stopped when the object goes.
class FerryProcess {
public:
    FerryProcess(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& extra = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString& key : extra.keys()) environment.insert(key, extra.value(key));
        m_process.setProcessEnvironment(environment);
        m_process.start(program, arguments);
        m_process.waitForStarted();
    }
    ~FerryProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) m_process.kill();
            m_process.waitForFinished();
        }
    }
    FerryProcess(const FerryProcess&) = delete;
    FerryProcess& operator=(const FerryProcess&) = delete;

    QProcess& process() { return m_process; }
    QString configPath() const { return m_config.path(); }

private:
    QTemporaryDir m_config;
    QProcess m_process;
};
