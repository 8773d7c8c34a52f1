#include "app/StateFolder.h"

#include <QDir>
#include <cerrno>
#include <cstring>

#include "app/StateLock.h"
#include "platform/HomeFolder.h"
#include "platform/OwnerOnlyFolder.h"
#include "res/QueueStrings.h"

QString StateFolder::path() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is invalid by the base directory rules and is ignored.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        const QString home = HomeFolder::path();
        if (home.isEmpty()) return QString();
        base = home + QStringLiteral("/.local/state");
    }
    return base + QStringLiteral("/ferry");
}

QString StateFolder::filePath(const QString& fileName) {
    const QString folder = path();
    return folder.isEmpty() ? QString() : folder + u'/' + fileName;
}

bool StateFolder::ensure(const QString& folder, QString* reason) {
    if (folder.isEmpty()) {
        if (reason) *reason = Strings::szNoHomeFolder;
        return false;
    }
    if (StateLock::refusesWrites(folder)) {
        if (reason) *reason = Strings::szStateLockedElsewhere;
        return false;
    }
    // Each missing level is made owner-only, as the base directory rules ask of the state home.
    int error = 0;
    QString level;
    if (OwnerOnlyFolder::make(folder, &error, &level)) return true;
    if (reason)
        *reason =
            QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral(" (") + level + u')';
    return false;
}
