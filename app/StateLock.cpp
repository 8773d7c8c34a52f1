/*
 * Keeps one process-wide record of the state folder this process has locked and the one it was
 * refused, guarded by one mutex. take() opens the folder's lock file, asks for an flock without
 * waiting and stores either the descriptor or the refusal. StateFolder::ensure() sees that refusal
 * through refusesWrites(), so it blocks writes only after take() has run.
 */
#include "app/StateLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/OwnerOnlyFolder.h"
#include "platform/RegularFile.h"

namespace {

struct LockState {
    std::mutex mutex;
    QString heldFolder;
    int fd = -1;
    QString refusedFolder;
};

LockState& state() {
    static LockState s;
    return s;
}

// Makes spellings of one folder compare equal: /a/b/ and /a/./b both give /a/b. Symbolic links are
// not resolved.
QString key(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); }

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The caller must hold the mutex. Closing the descriptor drops the flock, while the file and its
// text stay.
void closeHeld(LockState& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.heldFolder.clear();
}

// The holder's line of identity: its process id, then its session bus.
void writeHolder(int fd) {
    const QByteArray text =
        QByteArray::number(qint64(::getpid())) + '\n' + qgetenv("DBUS_SESSION_BUS_ADDRESS") + '\n';
    // Emptied first, so that a shorter text leaves no tail of an older one.
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.constData(), size_t(text.size()), 0);
}

}  // namespace

QString StateLock::lockFile(const QString& folder) { return folder + QStringLiteral("/lock"); }

StateLock::Result StateLock::take(const QString& folder, QString* reason) {
    LockState& s = state();
    const std::lock_guard guard(s.mutex);
    const QString wanted = key(folder);
    if (s.fd >= 0 && s.heldFolder == wanted) return Result::Held;
    // One folder is held at a time: the old lock goes even when taking the new one then fails.
    closeHeld(s);
    int error = 0;
    if (folder.isEmpty() || !OwnerOnlyFolder::make(folder, &error)) {
        if (reason) *reason = systemReason(folder.isEmpty() ? ENOENT : error);
        return Result::Failed;
    }
    // No O_TRUNC, because the file is opened before the lock is won and may name another holder.
    // O_CLOEXEC keeps started programs from inheriting the descriptor, which would keep the lock
    // alive.
    const int fd = ::open(QFile::encodeName(lockFile(folder)).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (reason) *reason = systemReason(errno);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close(), which may change errno.
        const int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK) {
            s.refusedFolder = wanted;
            return Result::HeldElsewhere;
        }
        if (reason) *reason = systemReason(lockError);
        return Result::Failed;
    }
    writeHolder(fd);
    s.fd = fd;
    s.heldFolder = wanted;
    s.refusedFolder.clear();
    return Result::Held;
}

void StateLock::release() {
    LockState& s = state();
    const std::lock_guard guard(s.mutex);
    closeHeld(s);
}

bool StateLock::holds(const QString& folder) {
    LockState& s = state();
    const std::lock_guard guard(s.mutex);
    return s.fd >= 0 && s.heldFolder == key(folder);
}

bool StateLock::refusesWrites(const QString& folder) {
    LockState& s = state();
    const std::lock_guard guard(s.mutex);
    return !s.refusedFolder.isEmpty() && s.refusedFolder == key(folder);
}

StateLock::Holder StateLock::holder(const QString& folder) {
    Holder holder;
    QFile file;
    if (!RegularFile::openForReading(file, lockFile(folder), nullptr)) return holder;
    // Read without the lock, so the text may be empty or left by an earlier holder; a missing or
    // non-numeric first line gives pid 0.
    const QList<QByteArray> lines = file.read(4096).split('\n');
    holder.pid = lines.value(0).toLongLong();
    holder.busAddress = QString::fromLocal8Bit(lines.value(1));
    return holder;
}
