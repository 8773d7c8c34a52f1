#include "platform/IniProfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/HomeFolder.h"
#include "platform/OwnerOnlyFolder.h"
#include "platform/RegularFile.h"
#include "res/AppStrings.h"
#include "res/QueueStrings.h"

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // One call may take only part of the bytes, so the loop goes on from `done`; a call
        // interrupted by a signal is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

IniProfile::IniProfile(const QString& path) : m_path(path) { read(); }

QString IniProfile::defaultPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        const QString home = HomeFolder::path();
        // Without a home the profile is read from nowhere and never written.
        if (home.isEmpty()) return QString();
        base = home + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/ferry/ferry.conf");
}

// A missing file (or folder) is an empty profile; one that exists but cannot be read is kept
// apart so that no write replaces it. A FIFO or device is never waited on.
void IniProfile::read() {
    QFile file;
    int error = 0;
    QString reason;
    if (!RegularFile::openForReading(file, m_path, &reason, &error)) {
        if (error != ENOENT && error != ENOTDIR) m_readError = reason;
        return;
    }
    struct stat st {};
    // Asks the open handle and not the path, so the rights are those of the very file being read.
    m_exposed = ::fstat(file.handle(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)) != 0;
    const QByteArray bytes = file.readAll();
    // After a failed read the partial bytes are not parsed: the document stays empty and
    // m_readError makes store() refuse.
    if (file.error() != QFileDevice::NoError)
        m_readError = file.errorString();
    else
        m_document = IniDocument::parse(QString::fromUtf8(bytes));
}

// The default stands in only for a missing entry. "30 ; seconds" is cut at the semicolon and gives
// 30; without a semicolon indexOf() returns -1, for which left() keeps the whole text.
int IniProfile::GetProfileInt(const QString& section, const QString& entry, int defaultValue) {
    const std::optional<QString> value = m_document.value(section, entry);
    if (!value) return defaultValue;
    // A hand-edited entry that is not a whole number reads as 0; a comment after it is skipped.
    return QStringView(*value).left(value->indexOf(u';')).trimmed().toInt();
}

QString IniProfile::GetProfileString(const QString& section, const QString& entry,
                                     const QString& defaultValue) {
    return m_document.value(section, entry).value_or(defaultValue);
}

bool IniProfile::WriteProfileInt(const QString& section, const QString& entry, int value) {
    return WriteProfileString(section, entry, QString::number(value));
}

bool IniProfile::WriteProfileString(const QString& section, const QString& entry,
                                    const QString& value) {
    if (!IniDocument::canHoldSection(section) || !IniDocument::canHoldEntry(entry)) {
        m_writeError = Strings::szProfileNameRefused.arg(section, entry, m_path);
        return false;
    }
    const IniDocument before = m_document;
    m_document.setValue(section, entry, value);
    if (m_grouped > 0 || store()) return true;
    m_document = before;
    return false;
}

bool IniProfile::HasEntry(const QString& section, const QString& entry) {
    return m_document.value(section, entry).has_value();
}

void IniProfile::beginWrites() {
    // Only the outermost call takes the snapshot; a nested one would otherwise move the point that
    // a failed commit returns to.
    if (m_grouped++ == 0) m_committed = m_document;
}

bool IniProfile::commitWrites() {
    // A commit without a begin does nothing, and an inner commit only lowers the depth; neither
    // writes the file.
    if (m_grouped == 0 || --m_grouped > 0) return true;
    if (store()) return true;
    m_document = m_committed;
    return false;
}

QString IniProfile::loadWarning() const {
    if (!m_readError.isEmpty()) return Strings::szProfileUnreadable.arg(m_path, m_readError);
    if (m_exposed) return Strings::szProfileExposed.arg(m_path);
    return QString();
}

bool IniProfile::store() {
    if (m_path.isEmpty()) {
        m_writeError = Strings::szProfileWriteFailed.arg(QStringLiteral("ferry.conf"),
                                                         Strings::szNoHomeFolder.text());
        return false;
    }
    if (!m_readError.isEmpty()) {
        m_writeError = Strings::szProfileNotReadSoNotWritten.arg(m_path, m_readError);
        return false;
    }
    // A link to the profile is followed: the file it names is replaced, the link stays.
    const QFileInfo info(m_path);
    const bool existed = info.exists();
    const QString target = existed ? info.canonicalFilePath() : info.absoluteFilePath();
    struct stat st {};
    if (existed && ::stat(native(target).constData(), &st) != 0) {
        m_writeError = Strings::szProfileWriteFailed.arg(m_path, systemReason(errno));
        return false;
    }
    if (existed && !(st.st_mode & S_IWUSR)) {
        m_writeError = Strings::szProfileReadOnly.arg(m_path);
        return false;
    }
    int error = 0;
    if (!existed && !OwnerOnlyFolder::make(info.absolutePath(), &error)) {
        m_writeError = Strings::szProfileWriteFailed.arg(m_path, systemReason(error));
        return false;
    }
    return storeInto(target, existed, st.st_mode & 07777);
}

// The new text goes into a temporary file beside the target (created for the owner only, or
// given the rights of the file it replaces), is flushed to disk, then renamed over it.
bool IniProfile::storeInto(const QString& target, bool existed, unsigned mode) {
    // The temporary file lies in the target's own folder because rename() cannot cross file
    // systems. mkostemp() replaces the six X characters in this buffer with the name it chose.
    QByteArray temp = native(target + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        m_writeError = Strings::szProfileWriteFailed.arg(m_path, systemReason(errno));
        return false;
    }
    // The flush comes before the rename, or a crash could leave the profile's name on a file whose
    // data never reached the disk.
    bool ok = writeAll(fd, m_document.toText().toUtf8()) && ::fsync(fd) == 0 &&
              (!existed || ::fchmod(fd, mode) == 0);
    // Saved at once, because close() may overwrite errno.
    int error = errno;
    // close() can report a late write error; it counts only if nothing failed before, so the first
    // reason is the one shown.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.constData(), native(target).constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        m_writeError = Strings::szProfileWriteFailed.arg(m_path, systemReason(error));
    }
    return ok;
}
