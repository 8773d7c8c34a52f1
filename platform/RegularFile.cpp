/*
 * Opens a path and gives the QFile a descriptor already checked to be a regular file. Each check
 * works on the open descriptor, not on the path again. Refusals go through the refuse() helpers,
 * which fill the optional outputs and return false.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "res/AppStrings.h"
#include "res/QueueStrings.h"

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool refuse(QString* reason, const QString& text) {
    if (reason) *reason = text;
    return false;
}

bool refuse(QString* reason, int* systemError, int error) {
    if (systemError) *systemError = error;
    return refuse(reason, systemReason(error));
}

}  // namespace

bool RegularFile::openForReading(QFile& file, const QString& path, QString* reason,
                                 int* systemError) {
    // Cleared first, so a refusal for the wrong kind of file reports 0.
    if (systemError) *systemError = 0;
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the type is checked on
    // the descriptor itself, so nothing can be swapped in between the check and the read.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(reason, systemError, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved before close(), which may overwrite errno.
        const int error = errno;
        ::close(fd);
        return refuse(reason, systemError, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(reason,
                      S_ISDIR(info.st_mode) ? Strings::szIsAFolder : Strings::szNotARegularFile);
    }
    // Non-blocking mode was needed only for the open; later reads get an ordinary descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return refuse(reason, systemError, error);
    }
    // On success the QFile owns the descriptor and closes it; until then every refusal after the
    // open must close it here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(reason, file.errorString());
    }
    return true;
}
