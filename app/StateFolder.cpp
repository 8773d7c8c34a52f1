#include "app/StateFolder.h"

#include <QDir>
#include <cstring>

#include "platform/OwnerOnlyFolder.h"

QString StateFolder::path() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is invalid by the base directory rules and is ignored.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/ferry");
}

QString StateFolder::filePath(const QString& fileName) { return path() + u'/' + fileName; }

bool StateFolder::ensure(const QString& folder, QString* reason) {
    // Each missing level is made owner-only, as the base directory rules ask of the state home.
    int error = 0;
    QString level;
    if (OwnerOnlyFolder::make(folder, &error, &level)) return true;
    if (reason)
        *reason =
            QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral(" (") + level + u')';
    return false;
}
