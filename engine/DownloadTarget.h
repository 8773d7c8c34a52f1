#pragma once

#include <QString>
#include <optional>

#include "engine/DownloadFolder.h"
#include "engine/FileOrigin.h"
#include "engine/HeldName.h"
#include "engine/LocalFile.h"

class InternetFile;

// The local side of one URL over all its attempts: the download folder (resolved once), the
// file name the first attempt chose (held in the process-wide registry so that no other
// download writes there), and each attempt's local file, opened the way the existing-file
// policy and the file's recorded origin allow:
// - a file this URL already filled is continued (by range where the server allows, its tail
//   compared), else fetched whole beside it;
// - NewName takes the first name that nothing has (a link counts as taken);
// - Resume continues a file recorded as coming from this URL (If-Range with its validator),
//   and one without a record when the server's file is longer; a file from elsewhere counts
//   as taken and gets a numbered name;
// - any other policy writes a new file beside an existing one, which replaces it once it holds
//   more or is complete.
// Under Resume and writing over, a name that another download holds, a link and a non-file
// are local failures. Used by the worker thread of one run.
class DownloadTarget {
public:
    enum class Result { Ready, Failed, FolderFailed };
    // Where a request can continue the file at once: the offset and the If-Range validator.
    struct Resume {
        qint64 from = 0;
        QByteArray validator;
    };

    DownloadTarget(int policy, QString directory, QString url);

    // The URL's own file from an earlier run (its record): the first attempt continues it by
    // range whatever the policy, once its recorded origin and the overlap agree, else starts it
    // over in its place; gone or taken by another download, the policy chooses as ever. A
    // path outside the download folder is not taken.
    void continueOwn(const QString& path, const FileOrigin& recorded);

    // Opens the attempt's file once the reply is there. `name` is the wanted name (not yet cut
    // to the folder's limit). Ready: file() takes the data from file().position() on.
    Result open(InternetFile& remote, const QString& name);
    // Before the request: the range to ask for when the file this attempt will continue is
    // known and records this URL as its origin (a later attempt's file, or under Resume the
    // file of the wanted name). Without it, the reply's length and validators decide (open).
    std::optional<Resume> plannedResume(const QString& name);
    // After file().mismatch(): asks for the whole remote file again and points the data at a
    // file that can take it whole. False, with errorString(), when that fails.
    bool restartWhole(InternetFile& remote);

    LocalFile& file() { return m_file; }
    // Closes the file and gives the name up, once the URL has ended.
    void release();
    // The chosen name (the wanted one until a choice was made).
    QString fileName() const { return m_name; }
    QString path() const;
    // Whether a name was chosen, so that path() is the file this URL fills.
    bool hasChosen() const { return !m_chosen.isEmpty(); }
    // The origin the data being written carries (address and the reply's validators).
    const FileOrigin& origin() const { return m_origin; }
    QString errorString() const { return m_error; }

private:
    enum class Claim { Ready, Taken, Failed };

    Result openFile(InternetFile& remote, const QString& name);
    static qint64 resumeOffset(qint64 size);
    Result openChosen(InternetFile& remote);
    Result openOwn(InternetFile& remote);
    QString ownName() const;
    Result chooseNumbered(int firstCounter);
    void forgetChoice();
    Result chooseSingle(InternetFile& remote);
    Claim claim(const QString& name);
    Result existingFile(InternetFile& remote);
    Result continueFile(InternetFile& remote, const QByteArray& validator);
    Result failed(const QString& reason);
    FileOrigin replyOrigin(const InternetFile& remote) const;
    bool ownsFile() const;

    int m_policy;
    QString m_directory;
    QString m_url;
    DownloadFolder m_folder;
    HeldName m_held;
    LocalFile m_file;
    QString m_name;
    QString m_wanted;             // the name before any counter, cut to the folder's limit
    QString m_chosen;             // the name the URL's file has, once chosen
    QString m_own;                // the name of the URL's own file from an earlier run
    FileOrigin m_ownOrigin;       // what that run recorded of its origin
    FileOrigin m_origin;          // the origin of the reply being written
    bool m_filledBefore = false;  // an earlier attempt put data under the chosen name
    bool m_foreign = false;       // the file being continued has no record of its origin
    QString m_error;
};
