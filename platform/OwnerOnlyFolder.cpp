#include "platform/OwnerOnlyFolder.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

bool OwnerOnlyFolder::make(const QString& folder, int* error, QString* failedLevel) {
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    QString made;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        made += u'/' + part;
        if (QFileInfo(made).isDir()) continue;
        if (::mkdir(QFile::encodeName(made).constData(), 0700) == 0) continue;
        // Another process may have made it in between (two starts at once): that is as good.
        if (errno == EEXIST && QFileInfo(made).isDir()) continue;
        // A file in the way of a folder gives EEXIST, which would read as if all were well.
        *error = errno == EEXIST ? ENOTDIR : errno;
        if (failedLevel) *failedLevel = made;
        return false;
    }
    if (QFileInfo(absolute).isDir()) return true;
    *error = ENOTDIR;
    if (failedLevel) *failedLevel = absolute;
    return false;
}
