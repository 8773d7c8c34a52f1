#include "engine/LocalFile.h"

#include "engine/DownloadFolder.h"
#include "res/EngineStrings.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {
// Small blocks are gathered into writes that end on a multiple of this size: one system call
// per block of 1 KiB would cost more than the transfer, and writes on whole aligned pieces let
// the page cache take large pages. A block that completes a gathering goes out with it in one
// call, without being copied.
constexpr qsizetype kGatherBytes = LocalFile::kAlignBytes;
// Once this much more is on disk, the system is asked to start writing it out, so the disk
// works while the data arrives instead of after it; and space for the next bytes up to twice
// as far ahead is taken, so the writes land in blocks already allocated (cheaper than the
// blocks the file system must reserve and allocate later, one by one).
constexpr qint64 kWriteBackBytes = qint64(8) * 1024 * 1024;
// Read too: a continued file's tail is compared with what arrives.
constexpr int kWriteFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC;

QByteArray native(const QString& name) { return QFile::encodeName(name); }

bool sameFile(int dirFd, const QString& name, int fd) {
    struct stat byName {
    }, open{};
    return ::fstatat(dirFd, native(name).constData(), &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &open) == 0 && byName.st_dev == open.st_dev && byName.st_ino == open.st_ino;
}
}  // namespace

LocalFile::~LocalFile() {
    if (isOpen()) close();
}

LocalFile::Opened LocalFile::create(const DownloadFolder& folder, const QString& name) {
    if (isOpen()) close();
    m_error.clear();
    m_path = folder.filePath(name);
    const int fd =
        ::openat(folder.fd(), native(name).constData(), kWriteFlags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) return opened(fd, folder, name, true);
    if (errno != EEXIST) {
        fail(errno);
        return Opened::Failed;
    }
    struct stat st {};
    if (::fstatat(folder.fd(), native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
        return Opened::Link;
    return Opened::Taken;
}

LocalFile::Opened LocalFile::openExisting(const DownloadFolder& folder, const QString& name) {
    if (isOpen()) close();
    m_error.clear();
    m_path = folder.filePath(name);
    // Non-blocking, so a pipe of that name never holds the open.
    const int fd = ::openat(folder.fd(), native(name).constData(), kWriteFlags | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ELOOP) return Opened::Link;
        if (errno == ENOENT) return Opened::Missing;
        if (errno == EISDIR || errno == ENXIO) return Opened::NotFile;
        fail(errno);
        return Opened::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Opened::NotFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return opened(fd, folder, name, false);
}

LocalFile::Opened LocalFile::opened(int fd, const DownloadFolder& folder, const QString& name,
                                    bool created) {
    struct stat st {};
    m_sizeAtOpen = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    // A file that several connections wrote and that did not end: beyond its whole prefix it
    // may have holes, so it is cut back to it.
    const qint64 whole = created ? -1 : FileOrigin::readWholePrefix(fd);
    if (whole >= 0 && whole <= m_sizeAtOpen && ::ftruncate(fd, whole) == 0) {
        m_sizeAtOpen = whole;
        FileOrigin::writeWholePrefix(fd, -1);
    }
    m_folder = &folder;
    m_fd = fd;
    m_name = name;
    m_created = created;
    m_inPlace = true;
    m_originWritten = m_mismatch = m_vanished = false;
    m_verifyAt = -1;
    m_verifyEnd = m_diskEnd = m_writtenBack = m_takenEnd = 0;
    m_expectedEnd = -1;
    m_buffer.clear();  // grows as blocks are gathered
    return Opened::Yes;
}

FileOrigin LocalFile::recordedOrigin() const {
    return isOpen() ? FileOrigin::read(*m_folder, m_name, m_fd) : FileOrigin();
}

void LocalFile::continueFrom(qint64 from) {
    m_verifyEnd = m_diskEnd = m_writtenBack = m_sizeAtOpen;
    m_verifyAt = std::clamp<qint64>(from, 0, m_sizeAtOpen);
}

bool LocalFile::writeBeside() {
    releaseAhead();
    m_buffer.clear();
    m_verifyAt = -1;
    m_verifyEnd = m_diskEnd = m_writtenBack = 0;
    m_mismatch = false;
    if (m_besideFd >= 0) return ::ftruncate(m_besideFd, 0) == 0 || fail(errno);
    for (int tries = 0; tries < 100; ++tries) {
        const QString name = QStringLiteral(".ferry-%1.part")
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        m_besideFd = ::openat(m_folder->fd(), native(name).constData(),
                              kWriteFlags | O_CREAT | O_EXCL, 0666);
        if (m_besideFd >= 0) {
            m_besideName = name;
            m_inPlace = false;
            return true;
        }
        if (errno != EEXIST) break;
    }
    return fail(errno);
}

qint64 LocalFile::position() const { return comparing() ? m_verifyAt : held(); }

qint64 LocalFile::blockToBoundary(qint64 largest) const {
    return largest - position() % kAlignBytes;
}

bool LocalFile::write(const char* data, qint64 size) {
    if (!isOpen() || m_mismatch) return false;
    if (!verify(data, size)) return false;
    if (size <= 0) return true;
    if (m_buffer.size() + size < kGatherBytes - m_diskEnd % kGatherBytes) {
        m_buffer.append(data, size);
        return true;
    }
    return flush(data, size);
}

// Compares the part of the block that overlaps the file's tail; the rest is left to write.
bool LocalFile::verify(const char*& data, qint64& size) {
    if (!comparing()) return true;
    const qint64 count = std::min(size, m_verifyEnd - m_verifyAt);
    QByteArray tail(count, Qt::Uninitialized);
    const ssize_t n = ::pread(m_fd, tail.data(), size_t(count), m_verifyAt);
    if (n != count || std::memcmp(tail.constData(), data, size_t(count)) != 0) {
        m_mismatch = true;
        return false;
    }
    m_verifyAt += count;
    data += count;
    size -= count;
    return true;
}

// Writes what is gathered, then `size` bytes of `more`. When the disk refuses, what did not fit
// is lost, not retried later.
bool LocalFile::flush(const char* more, qint64 size) {
    iovec parts[2] = {{m_buffer.data(), std::size_t(m_buffer.size())},
                      {const_cast<char*>(more), std::size_t(std::max<qint64>(size, 0))}};
    if (parts[0].iov_len + parts[1].iov_len == 0) return true;
    if (m_inPlace && !m_originWritten && !m_origin.isEmpty())
        m_originWritten = m_origin.write(*m_folder, m_name, m_fd);
    int first = parts[0].iov_len == 0 ? 1 : 0;
    bool ok = true;
    while (first < 2) {
        const ssize_t n = ::pwritev(writeFd(), parts + first, 2 - first, m_diskEnd);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = fail(n < 0 ? errno : ENOSPC);
            break;
        }
        m_diskEnd += n;
        std::size_t left = std::size_t(n);
        for (; first < 2 && left >= parts[first].iov_len; ++first) left -= parts[first].iov_len;
        if (first < 2) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + left;
            parts[first].iov_len -= left;
        }
    }
    m_buffer.resize(0);  // keeps its memory for the next gathering
    if (ok) keepAhead();
    if (ok && !m_inPlace && m_diskEnd > m_sizeAtOpen) ok = replaceWithBeside();
    return ok;
}

// Both are only requests: the write-out returns while the disk writes, and a file system that
// refuses either (or has no room to take ahead) gets the bytes as without them, so a full disk
// still shows at the write that does not fit.
void LocalFile::keepAhead() {
    if (m_diskEnd - m_writtenBack < kWriteBackBytes) return;
    ::sync_file_range(writeFd(), m_writtenBack, m_diskEnd - m_writtenBack, SYNC_FILE_RANGE_WRITE);
    m_writtenBack = m_diskEnd;
    // Never more than the server announced, and never far beyond what arrived. A refusal may
    // still have taken part of it, which the close gives back with the rest.
    const qint64 from = std::max(m_takenEnd, m_diskEnd);
    const qint64 to = std::min(m_expectedEnd, m_diskEnd + 2 * kWriteBackBytes);
    if (to <= from) return;
    ::fallocate(writeFd(), FALLOC_FL_KEEP_SIZE, from, to - from);
    m_takenEnd = to;
}

// Space taken ahead that no data reached goes back: file systems that punch past the end
// give it back that way, others (ext4) when the file is cut to the size it has.
void LocalFile::releaseAhead() {
    if (m_takenEnd > m_diskEnd) {
        const int fd = writeFd();
        ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, m_diskEnd,
                    m_takenEnd - m_diskEnd);
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size == m_diskEnd) ::ftruncate(fd, m_diskEnd);
    }
    m_takenEnd = 0;
}

// The beside file takes the file's name; its descriptor goes on receiving the data.
bool LocalFile::replaceWithBeside() {
    const QByteArray from = native(m_besideName), to = native(m_name);
    if (::renameat(m_folder->fd(), from.constData(), m_folder->fd(), to.constData()) != 0)
        return fail(errno);
    ::close(m_fd);
    m_fd = m_besideFd;
    m_besideFd = -1;
    m_besideName.clear();
    m_inPlace = true;
    m_originWritten = m_origin.isEmpty() || m_origin.write(*m_folder, m_name, m_fd);
    return true;
}

int LocalFile::beginPositioned() {
    if (!isOpen() || !m_inPlace || m_mismatch || !flush()) return -1;
    if (!m_originWritten && !m_origin.isEmpty())
        m_originWritten = m_origin.write(*m_folder, m_name, m_fd);
    if (!FileOrigin::writeWholePrefix(m_fd, held())) return -1;
    if (comparing()) m_verifyAt = -1;
    // The whole file's space at once: the parts land in blocks already allocated.
    if (m_expectedEnd > held() &&
        ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, held(), m_expectedEnd - held()) == 0)
        m_takenEnd = m_expectedEnd;
    return m_fd;
}

bool LocalFile::endPositioned(qint64 whole) {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) return fail(errno);
    if (st.st_size > whole && ::ftruncate(m_fd, whole) != 0) return fail(errno);
    FileOrigin::writeWholePrefix(m_fd, -1);
    m_buffer.resize(0);
    m_diskEnd = m_writtenBack = whole;
    m_verifyAt = -1;
    return true;
}

bool LocalFile::close(bool transferEnded) {
    if (!isOpen()) return true;
    bool ok = flush();
    releaseAhead();
    if (ok && transferEnded && !m_inPlace) ok = replaceWithBeside();
    if (ok && transferEnded && m_inPlace && !m_originWritten && !m_origin.isEmpty() && m_created)
        m_originWritten = m_origin.write(*m_folder, m_name, m_fd);
    if (ok && transferEnded) ok = settleOnDisk();
    if (!transferEnded || !ok) removeUnfilled();
    for (int* fd : {&m_fd, &m_besideFd}) {
        if (*fd >= 0 && ::close(*fd) != 0 && ok) ok = fail(errno);
        *fd = -1;
    }
    return ok;
}

// The name must still lead to this file, of the size written: a folder removed or a file moved
// during the transfer leaves data that no one will find.
bool LocalFile::settleOnDisk() {
    struct stat open {};
    if (!sameFile(m_folder->fd(), m_name, m_fd) || ::fstat(m_fd, &open) != 0 ||
        open.st_size != m_diskEnd) {
        m_vanished = true;
        m_error = Strings::szFileVanished;
        return false;
    }
    if (::fdatasync(m_fd) != 0) return fail(errno);
    // The folder's entry for the name, so the name survives a power cut too; a folder that
    // cannot be flushed (some network file systems) keeps the file all the same.
    ::fsync(m_folder->fd());
    return true;
}

// A beside file that never took the name, and a created file that got no byte, go again.
void LocalFile::removeUnfilled() {
    if (m_besideFd >= 0) ::unlinkat(m_folder->fd(), native(m_besideName).constData(), 0);
    m_besideName.clear();
    const bool filled = m_inPlace ? m_diskEnd > 0 : false;
    if (!m_created || filled || !sameFile(m_folder->fd(), m_name, m_fd)) return;
    ::unlinkat(m_folder->fd(), native(m_name).constData(), 0);
    FileOrigin::eraseSidecar(*m_folder, m_name);
}

bool LocalFile::fail(int error) {
    m_error = qt_error_string(error);
    return false;
}
