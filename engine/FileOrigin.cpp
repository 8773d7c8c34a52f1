/*
 * Records where a downloaded file came from (its address, ETag and modification date) so that
 * DownloadTarget can decide whether to continue it. The record goes into extended attributes of
 * the open file, or into a hidden sidecar file in the same folder when attributes are unsupported
 * or switched off. Reading tries the two places in the same order. What is read back feeds
 * differsFrom() and validator(), the latter for the range request.
 */
#include "engine/FileOrigin.h"

#include "engine/DownloadFolder.h"
#include "engine/LocalFileNamer.h"

#include <QFile>
#include <QList>
#include <atomic>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>

namespace {

constexpr const char* kUrlAttribute = "user.xdg.origin.url";
constexpr const char* kEtagAttribute = "user.ferry.etag";
constexpr const char* kDateAttribute = "user.ferry.last_modified";
constexpr const char* kWholeAttribute = "user.ferry.whole_prefix";
constexpr qsizetype kLongestValue = 8192;
const QString kSidecarSuffix = QStringLiteral(".ferry-origin");

// Process-wide; when false, read() and write() go straight to the sidecar.
std::atomic<bool> g_useAttributes = true;

QByteArray attribute(int fd, const char* name) {
    // A value longer than the buffer makes fgetxattr fail, so it reads as absent, not cut.
    QByteArray value(kLongestValue, Qt::Uninitialized);
    const ssize_t size = ::fgetxattr(fd, name, value.data(), value.size());
    if (size <= 0) return {};
    value.truncate(size);
    return value;
}

bool setAttribute(int fd, const char* name, const QByteArray& value) {
    // An empty value removes the attribute, so nothing stale from an earlier reply stays; one
    // already missing (ENODATA) counts as success.
    if (value.isEmpty()) return ::fremovexattr(fd, name) == 0 || errno == ENODATA;
    return ::fsetxattr(fd, name, value.constData(), size_t(value.size()), 0) == 0;
}

// Printable ASCII only, so a value read back can go into a request header unchanged.
QByteArray headerSafe(const QByteArray& value) {
    for (char c : value)
        if (c < 0x20 || c > 0x7e) return {};
    // An overlong value is dropped whole, since a shortened validator would match nothing.
    return value.size() <= 1024 ? value : QByteArray();
}

// These errors send write() to the sidecar; any other, such as a full disk, fails it.
bool noAttributes(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == EPERM; }

}  // namespace

bool FileOrigin::differsFrom(const FileOrigin& other) const {
    // ETags decide alone when both sides have one, even if the dates disagree. A value missing on
    // either side proves no difference.
    if (!etag.isEmpty() && !other.etag.isEmpty()) return etag != other.etag;
    return !lastModified.isEmpty() && !other.lastModified.isEmpty() &&
           lastModified != other.lastModified;
}

QByteArray FileOrigin::validator() const {
    // If-Range needs a strong validator, so a weak ETag (W/ prefix) gives way to the date, which
    // may be empty.
    if (!etag.isEmpty() && !etag.startsWith("W/")) return etag;
    return lastModified;
}

FileOrigin FileOrigin::read(const DownloadFolder& folder, const QString& name, int fd) {
    FileOrigin origin;
    if (g_useAttributes) {
        origin.url = QString::fromUtf8(attribute(fd, kUrlAttribute));
        origin.etag = headerSafe(attribute(fd, kEtagAttribute));
        origin.lastModified = headerSafe(attribute(fd, kDateAttribute));
        if (!origin.isEmpty()) return origin;
    }
    return readSidecar(folder, name);
}

bool FileOrigin::write(const DownloadFolder& folder, const QString& name, int fd) const {
    if (g_useAttributes) {
        if (setAttribute(fd, kUrlAttribute, url.toUtf8()) &&
            setAttribute(fd, kEtagAttribute, etag) &&
            setAttribute(fd, kDateAttribute, lastModified)) {
            // A leftover sidecar would be read again if the attributes were ever lost.
            eraseSidecar(folder, name);
            return true;
        }
        // The chain above stops at the first failure, so errno is still that call's.
        if (!noAttributes(errno)) return false;
    }
    return writeSidecar(folder, name);
}

void FileOrigin::eraseSidecar(const DownloadFolder& folder, const QString& name) {
    const QByteArray sidecar = QFile::encodeName(sidecarName(name, folder.nameLimit()));
    ::unlinkat(folder.fd(), sidecar.constData(), 0);
}

void FileOrigin::setUseAttributes(bool use) { g_useAttributes = use; }

qint64 FileOrigin::readWholePrefix(int fd) {
    // An absent or malformed number gives -1, the same as after writeWholePrefix() with a negative
    // count.
    bool ok = false;
    const qint64 bytes = attribute(fd, kWholeAttribute).toLongLong(&ok);
    return ok && bytes >= 0 ? bytes : -1;
}

bool FileOrigin::writeWholePrefix(int fd, qint64 bytes) {
    if (!g_useAttributes) return false;
    if (bytes < 0) return setAttribute(fd, kWholeAttribute, {});
    return setAttribute(fd, kWholeAttribute, QByteArray::number(bytes));
}

QString FileOrigin::sidecarName(const QString& name, int limit) {
    // The dot and the 13-character suffix must fit too: a limit of 255 leaves 241 for the name.
    const int room = limit - 1 - int(kSidecarSuffix.size());
    return u'.' + LocalFileNamer::fitName(name, room) + kSidecarSuffix;
}

// Three lines: the address, the ETag, the date.
bool FileOrigin::writeSidecar(const DownloadFolder& folder, const QString& name) const {
    const QByteArray sidecar = QFile::encodeName(sidecarName(name, folder.nameLimit()));
    const int fd = ::openat(folder.fd(), sidecar.constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const QByteArray text = url.toUtf8() + '\n' + etag + '\n' + lastModified + '\n';
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    // Closes even after a short write, and counts an error reported only at close.
    return ::close(fd) == 0 && ok;
}

FileOrigin FileOrigin::readSidecar(const DownloadFolder& folder, const QString& name) {
    const QByteArray sidecar = QFile::encodeName(sidecarName(name, folder.nameLimit()));
    // O_NONBLOCK keeps a FIFO of that name from stalling the open.
    const int fd =
        ::openat(folder.fd(), sidecar.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray text(3 * kLongestValue, Qt::Uninitialized);
    const ssize_t size = ::read(fd, text.data(), size_t(text.size()));
    ::close(fd);
    if (size <= 0) return {};
    text.truncate(size);
    const QList<QByteArray> lines = text.split('\n');
    FileOrigin origin;
    // An empty ETag still has its line, so the date is always third; fewer lines mean a cut-off
    // record, which is ignored.
    if (lines.size() < 3) return origin;
    origin.url = QString::fromUtf8(lines[0]);
    origin.etag = headerSafe(lines[1]);
    origin.lastModified = headerSafe(lines[2]);
    return origin;
}
