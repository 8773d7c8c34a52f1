/*
 * Each candidate folder, first from the environment and then from the password database, must pass
 * one shared check, so an empty, relative or root value counts as no home.
 */
#include "platform/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <vector>

namespace {

bool usable(const QString& home) {
    return QDir::isAbsolutePath(home) && QDir(home) != QDir::root();
}

QString fromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes then serve. An entry too big
    // for the buffer makes the lookup fail, which yields an empty path.
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry is no error: the call returns 0 and leaves found null.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return QString();
    return QFile::decodeName(found->pw_dir);
}

}  // namespace

QString HomeFolder::path() {
    const QString home = qEnvironmentVariable("HOME");
    if (usable(home)) return QDir::cleanPath(home);
    const QString listed = fromPasswordDatabase();
    return usable(listed) ? QDir::cleanPath(listed) : QString();
}

void HomeFolder::settle() {
    // A usable HOME stays exactly as spelled, without path()'s cleaning.
    if (usable(qEnvironmentVariable("HOME"))) return;
    const QString home = path();
    if (!home.isEmpty()) qputenv("HOME", QFile::encodeName(home));
}
