/*
 * Turns a requested folder into a real path and an open descriptor, in that order: create,
 * resolve, open, then ask for the name limit. Each step that fails stores its message and ends the
 * call with no descriptor held.
 */
#include "engine/DownloadFolder.h"

#include "engine/LocalFileNamer.h"
#include "platform/OwnerOnlyFolder.h"
#include "res/EnginePartsStrings.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>

DownloadFolder::~DownloadFolder() {
    if (m_fd >= 0) ::close(m_fd);
}

bool DownloadFolder::open(const QString& directory) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_error.clear();
    if (directory.isEmpty()) {
        m_error = Strings::szNoDownloadDir;
        return false;
    }
    const QString wanted = QDir::cleanPath(directory);
    // The folder is made with every missing parent; the message names the folder asked for.
    int error = 0;
    if (!OwnerOnlyFolder::make(wanted, &error)) return fail(wanted, error);
    // With a null buffer realpath allocates the result itself, so it must be released with free.
    char* real = ::realpath(QFile::encodeName(wanted).constData(), nullptr);
    if (!real) return fail(wanted, errno);
    m_path = QFile::decodeName(real);
    std::free(real);
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) return fail(m_path, errno);
    const long limit = ::fpathconf(m_fd, _PC_NAME_MAX);
    // Falls back to the namer's limit when the system reports none or one too large for an int.
    m_nameLimit = limit > 0 && limit < INT_MAX ? int(limit) : LocalFileNamer::kNameMaxBytes;
    return true;
}

QString DownloadFolder::filePath(const QString& name) const {
    // Only the root ends in "/", so this gives "/a" there and not "//a".
    return m_path.endsWith(u'/') ? m_path + name : m_path + u'/' + name;
}

bool DownloadFolder::fail(const QString& path, int error) {
    m_error = Strings::szFolderFailedFormat.arg(path, qt_error_string(error));
    return false;
}
