#include "app/StateFolder.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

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
    QString made;
    for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts)) {
        made += u'/' + part;
        if (QFileInfo(made).isDir()) continue;
        if (::mkdir(QFile::encodeName(made).constData(), 0700) == 0) continue;
        // A file in the way of a folder gives EEXIST, which would read as if all were well.
        const int error = errno == EEXIST ? ENOTDIR : errno;
        if (reason)
            *reason =
                QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral(" (") + made + u')';
        return false;
    }
    if (QFileInfo(folder).isDir()) return true;
    if (reason) *reason = QString::fromLocal8Bit(std::strerror(ENOTDIR));
    return false;
}
