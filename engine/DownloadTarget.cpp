#include "engine/DownloadTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <utility>

#include "engine/LocalFileNamer.h"
#include "platform/InternetFile.h"
#include "res/EnginePartsStrings.h"

namespace {
// A continued transfer starts this far before the file's end, and those bytes must agree.
constexpr qint64 kOverlapBytes = 4096;
// Beyond this counter no numbered name is tried.
constexpr int kLastCounter = 9999;
}  // namespace

DownloadTarget::DownloadTarget(int policy, QString directory, QString url)
    : m_policy(policy), m_directory(std::move(directory)), m_url(std::move(url)) {}

QString DownloadTarget::path() const {
    if (m_folder.isOpen()) return m_folder.filePath(m_name);
    return m_directory.endsWith(u'/') ? m_directory + m_name : m_directory + u'/' + m_name;
}

std::optional<DownloadTarget::Resume> DownloadTarget::plannedResume(const QString& name) {
    if (m_file.isOpen() || (!m_folder.isOpen() && !m_folder.open(m_directory))) return {};
    QString chosen = m_chosen;
    const QString own = chosen.isEmpty() ? ownName() : QString();
    if (!own.isEmpty()) chosen = own;
    if (chosen.isEmpty() && m_policy == LocalFileNamer::Resume)
        chosen = LocalFileNamer::fitName(name, m_folder.nameLimit());
    if (chosen.isEmpty()) return {};
    const int fd = ::openat(m_folder.fd(), QFile::encodeName(chosen).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    FileOrigin recorded = regular ? FileOrigin::read(m_folder, chosen, fd) : FileOrigin();
    ::close(fd);
    if (regular && recorded.isEmpty() && chosen == own) recorded = m_ownOrigin;
    if (recorded.url != m_url) return {};
    return Resume{resumeOffset(st.st_size), recorded.validator()};
}

DownloadTarget::Result DownloadTarget::open(InternetFile& remote, const QString& name) {
    const Result result = openFile(remote, name);
    // A range asked for at once does not fit a file that takes the data from its start.
    if (result == Result::Ready && m_file.isOpen() && m_file.position() == 0 &&
        remote.dataStart() > 0 && !remote.Seek(0))
        return failed(Strings::szRestartFailed);
    return result;
}

DownloadTarget::Result DownloadTarget::openFile(InternetFile& remote, const QString& name) {
    m_error.clear();
    if (m_file.isOpen()) m_file.close();
    m_filledBefore = m_filledBefore || m_file.holdsTransferData();
    if (m_chosen.isEmpty()) m_name = name;
    if (!m_folder.isOpen() && !m_folder.open(m_directory)) {
        m_error = m_folder.errorString();
        return Result::FolderFailed;
    }
    if (m_chosen.isEmpty()) {
        m_wanted = LocalFileNamer::fitName(name, m_folder.nameLimit());
        m_name = m_wanted;
    }
    m_origin = replyOrigin(remote);
    m_file.setOrigin(m_origin);
    if (m_chosen.isEmpty() && !m_own.isEmpty()) {
        const Result own = openOwn(remote);
        if (own != Result::Ready || m_file.isOpen()) return own;
    }
    if (!m_chosen.isEmpty()) {
        const Result again = openChosen(remote);
        if (again != Result::Ready || m_file.isOpen()) return again;
    }
    return m_policy == LocalFileNamer::NewName ? chooseNumbered(0) : chooseSingle(remote);
}

// A later attempt: the file the URL filled is continued, open when Ready; when the name no
// longer holds it, Ready with no file open asks for a choice afresh (the name still held).
DownloadTarget::Result DownloadTarget::openChosen(InternetFile& remote) {
    m_name = m_chosen;
    switch (m_file.openExisting(m_folder, m_chosen)) {
        case LocalFile::Opened::Yes:
            break;
        case LocalFile::Opened::Missing:
            forgetChoice();
            return Result::Ready;
        case LocalFile::Opened::Link:
            return failed(Strings::szLinkRefused);
        case LocalFile::Opened::NotFile:
            return failed(Strings::szNotAFile);
        default:
            return failed(m_file.errorString());
    }
    if (!ownsFile()) {
        forgetChoice();
        return Result::Ready;
    }
    if (m_file.sizeAtOpen() == 0) return Result::Ready;
    m_foreign = false;
    return continueFile(remote, m_file.recordedOrigin().validator());
}

void DownloadTarget::continueOwn(const QString& path, const FileOrigin& recorded) {
    m_own = path;
    m_ownOrigin = recorded;
}

// The name of the URL's own file when it is in the download folder (hidden names are the
// folder's own records and beside files, never a download's).
QString DownloadTarget::ownName() const {
    const QFileInfo own(m_own);
    QString name = own.fileName();
    if (own.path() != m_folder.path() || name.isEmpty() || name.startsWith(u'.')) return {};
    return name;
}

// Tried once, by the first attempt: Ready with no file open leaves the choice to the policy.
DownloadTarget::Result DownloadTarget::openOwn(InternetFile& remote) {
    const QString name = ownName();
    m_own.clear();
    if (name.isEmpty() || !m_held.hold(m_folder.filePath(name))) return Result::Ready;
    m_name = name;
    switch (m_file.openExisting(m_folder, name)) {
        case LocalFile::Opened::Yes:
            break;
        case LocalFile::Opened::Missing:
            // Removed since: the download starts over in its place.
            if (m_file.create(m_folder, name) == LocalFile::Opened::Yes) m_chosen = name;
            if (m_chosen.isEmpty()) m_name = m_wanted;
            return Result::Ready;
        default:
            m_name = m_wanted;
            return Result::Ready;
    }
    FileOrigin recorded = m_file.recordedOrigin();
    if (recorded.isEmpty()) recorded = m_ownOrigin;
    if (recorded.url != m_url) {
        // Another file has the name now: it is left alone.
        forgetChoice();
        return Result::Ready;
    }
    m_chosen = name;
    m_foreign = false;
    if (m_file.sizeAtOpen() == 0) return Result::Ready;
    if (recorded.differsFrom(m_origin) || m_ownOrigin.differsFrom(m_origin))
        return m_file.writeBeside() ? Result::Ready : failed(m_file.errorString());
    return continueFile(remote, recorded.validator());
}

void DownloadTarget::forgetChoice() {
    if (m_file.isOpen()) m_file.close();
    m_name = m_wanted;
    m_chosen.clear();
    m_filledBefore = false;
    m_foreign = false;
}

void DownloadTarget::release() {
    if (m_file.isOpen()) m_file.close();
    m_held.release();
}

bool DownloadTarget::ownsFile() const {
    return m_filledBefore || m_file.recordedOrigin().url == m_url;
}

DownloadTarget::Result DownloadTarget::chooseNumbered(int firstCounter) {
    for (int counter = firstCounter; counter <= kLastCounter; ++counter) {
        const QString name =
            counter == 0 ? m_wanted
                         : LocalFileNamer::numberedName(counter, m_wanted, m_folder.nameLimit());
        switch (claim(name)) {
            case Claim::Ready:
                return Result::Ready;
            case Claim::Taken:
                continue;
            case Claim::Failed:
                return Result::Failed;
        }
    }
    m_name = m_wanted;
    return failed(Strings::szNoFreeName);
}

// Holds the name and creates its file; Taken when another download or anything on disk has it.
DownloadTarget::Claim DownloadTarget::claim(const QString& name) {
    m_name = name;
    if (!m_held.hold(m_folder.filePath(name))) return Claim::Taken;
    switch (m_file.create(m_folder, name)) {
        case LocalFile::Opened::Yes:
            m_chosen = name;
            return Claim::Ready;
        case LocalFile::Opened::Failed:
            failed(m_file.errorString());
            return Claim::Failed;
        default:
            m_held.release();
            return Claim::Taken;
    }
}

DownloadTarget::Result DownloadTarget::chooseSingle(InternetFile& remote) {
    if (!m_held.hold(m_folder.filePath(m_name))) return failed(Strings::szHeldByAnotherWindow);
    // The name can come and go between the two opens; a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        switch (m_file.create(m_folder, m_name)) {
            case LocalFile::Opened::Yes:
                m_chosen = m_name;
                return Result::Ready;
            case LocalFile::Opened::Link:
                return failed(Strings::szLinkRefused);
            case LocalFile::Opened::Taken:
                break;
            default:
                return failed(m_file.errorString());
        }
        switch (m_file.openExisting(m_folder, m_name)) {
            case LocalFile::Opened::Yes:
                return existingFile(remote);
            case LocalFile::Opened::Missing:
                continue;
            case LocalFile::Opened::Link:
                return failed(Strings::szLinkRefused);
            case LocalFile::Opened::NotFile:
                return failed(Strings::szNotAFile);
            default:
                return failed(m_file.errorString());
        }
    }
    return failed(Strings::szNameKeepsChanging);
}

// A file that was there before this URL, open in m_file.
DownloadTarget::Result DownloadTarget::existingFile(InternetFile& remote) {
    m_chosen = m_name;
    if (m_file.sizeAtOpen() == 0) return Result::Ready;
    if (m_policy != LocalFileNamer::Resume)
        return m_file.writeBeside() ? Result::Ready : failed(m_file.errorString());
    const FileOrigin recorded = m_file.recordedOrigin();
    m_foreign = recorded.isEmpty();
    if (recorded.url == m_url) {
        if (recorded.differsFrom(replyOrigin(remote)))
            return m_file.writeBeside() ? Result::Ready : failed(m_file.errorString());
        return continueFile(remote, recorded.validator());
    }
    if (m_foreign && remote.announcedLength() > m_file.sizeAtOpen())
        return continueFile(remote, {});
    // A file from elsewhere: its name counts as taken.
    forgetChoice();
    return chooseNumbered(1);
}

// Asks for the data from shortly before the file's end; a server that cannot gives it whole.
DownloadTarget::Result DownloadTarget::continueFile(InternetFile& remote,
                                                    const QByteArray& validator) {
    const qint64 from = resumeOffset(m_file.sizeAtOpen());
    if (remote.Seek(from, validator)) {
        m_file.continueFrom(from);
        return Result::Ready;
    }
    return m_file.writeBeside() ? Result::Ready : failed(m_file.errorString());
}

qint64 DownloadTarget::resumeOffset(qint64 size) {
    return std::max<qint64>(0, size - kOverlapBytes);
}

bool DownloadTarget::restartWhole(InternetFile& remote) {
    if (!remote.Seek(0)) {
        m_error = Strings::szRestartFailed;
        return false;
    }
    if (!m_foreign) {
        if (m_file.writeBeside()) return true;
        m_error = m_file.errorString();
        return false;
    }
    // The file without a record was not this one: it stays, the data gets a name of its own.
    forgetChoice();
    return chooseNumbered(1) == Result::Ready;
}

DownloadTarget::Result DownloadTarget::failed(const QString& reason) {
    m_error = reason;
    if (m_file.isOpen()) m_file.close();
    return Result::Failed;
}

FileOrigin DownloadTarget::replyOrigin(const InternetFile& remote) const {
    FileOrigin origin;
    origin.url = m_url;
    origin.etag = remote.replyHeader("etag");
    origin.lastModified = remote.replyHeader("last-modified");
    return origin;
}
