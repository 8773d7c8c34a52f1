#include "engine/LocalFile.h"

#include "engine/LocalFileNamer.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Blocks of about 1 KiB arrive; one system call per block would cost more than the transfer.
constexpr qsizetype kGatherBytes = 64 * 1024;
}  // namespace

LocalFile::~LocalFile() {
    if (isOpen()) close();
}

bool LocalFile::open(const QString& directory, const QString& fileName) {
    if (isOpen()) close();
    m_error.clear();
    m_diskEnd = 0;
    m_wrote = false;
    m_buffer.clear();
    m_path = LocalFileNamer::localPath(directory, fileName, &m_error);
    if (m_path.isEmpty()) {
        m_path = directory + fileName;
        return false;
    }
    const QByteArray native = QFile::encodeName(m_path);
    m_fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        fail(m_path, errno);
        return false;
    }
    m_buffer.reserve(kGatherBytes);
    return true;
}

qint64 LocalFile::size() const {
    struct stat st {};
    if (!isOpen() || ::fstat(m_fd, &st) != 0) return 0;
    return st.st_size;
}

qint64 LocalFile::resume(const std::function<bool(qint64)>& remoteSeek) {
    const qint64 existing = size();
    if (existing <= 0 || !m_buffer.isEmpty() || m_wrote) return 0;
    if (!remoteSeek(existing)) return 0;
    m_diskEnd = existing;
    return existing;
}

bool LocalFile::write(const char* data, qint64 size) {
    if (!isOpen()) return false;
    if (size <= 0) return true;
    m_wrote = true;
    m_buffer.append(data, size);
    return m_buffer.size() < kGatherBytes || flush();
}

bool LocalFile::flush() {
    qsizetype done = 0;
    bool ok = true;
    while (done < m_buffer.size()) {
        const ssize_t n = ::pwrite(m_fd, m_buffer.constData() + done, m_buffer.size() - done,
                                   m_diskEnd);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(m_path, n < 0 ? errno : ENOSPC);
            ok = false;
            break;
        }
        done += n;
        m_diskEnd += n;
    }
    m_buffer.remove(0, done);
    if (!ok) m_buffer.clear();  // the disk refused: what did not fit is lost, not retried later
    return ok;
}

bool LocalFile::close(bool transferEnded) {
    if (!isOpen()) return true;
    bool ok = flush();
    if ((m_wrote || transferEnded) && ::ftruncate(m_fd, m_diskEnd) != 0) {
        if (ok) fail(m_path, errno);
        ok = false;
    }
    if (::close(m_fd) != 0 && ok) {
        fail(m_path, errno);
        ok = false;
    }
    m_fd = -1;
    return ok;
}

void LocalFile::fail(const QString& what, int error) {
    m_error = what + QStringLiteral(": ") + qt_error_string(error);
}
