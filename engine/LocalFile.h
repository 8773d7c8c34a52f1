#pragma once

#include <QByteArray>
#include <QString>

#include "engine/FileOrigin.h"

class DownloadFolder;

// The local file of one download attempt, opened inside its download folder and never through
// a symbolic link. Writes are gathered and reach the disk in large pieces. The incoming data
// goes one of three ways:
// - straight into the file from its start (a file this attempt created, or an empty one);
// - after the file's end (continueFrom): the incoming bytes that overlap the file's tail are
//   compared with it, not written, and a difference stops the writing (mismatch());
// - into a new hidden file beside it (writeBeside), which takes the file's place once it holds
//   more bytes than the file had, or when the whole transfer has arrived; until then the file
//   stays as it was.
// A file that this attempt created and that got no byte is removed again at the close, unless
// the whole (empty) transfer arrived. Every few mebibytes, the data on disk is handed to the
// system to write out while more arrives, and space is taken for the next (see expectEnd).
// Used by one thread; the folder outlives the file.
class LocalFile {
public:
    // Writes end on multiples of this many bytes of the file, except at its end or when a
    // block is cut short (see blockToBoundary).
    static constexpr qint64 kAlignBytes = 64 * 1024;

    enum class Opened {
        Yes,
        Taken,    // something of that name is there (create only)
        Link,     // a symbolic link has the name
        NotFile,  // a folder, a device or a pipe has the name (openExisting only)
        Missing,  // nothing has the name (openExisting only)
        Failed,   // the system refused; errorString() says why
    };

    LocalFile() = default;
    ~LocalFile();
    LocalFile(const LocalFile&) = delete;
    LocalFile& operator=(const LocalFile&) = delete;

    // Creates `name` in the folder, exclusively: Taken or Link when the name is in use.
    Opened create(const DownloadFolder& folder, const QString& name);
    // Opens the existing regular file `name` for writing, its content kept.
    Opened openExisting(const DownloadFolder& folder, const QString& name);
    bool isOpen() const { return m_fd >= 0; }
    bool created() const { return m_created; }

    QString name() const { return m_name; }
    QString path() const { return m_path; }
    // What went wrong in the last failed call, for the user: the system's reason.
    QString errorString() const { return m_error; }

    // The size the file had when it was opened.
    qint64 sizeAtOpen() const { return m_sizeAtOpen; }

    // The record the open file has of its origin.
    FileOrigin recordedOrigin() const;
    // The record to give the file when this transfer's data first reaches it.
    void setOrigin(const FileOrigin& origin) { m_origin = origin; }

    // Before any write: the incoming data starts at `from` (at most the file's size).
    void continueFrom(qint64 from);
    // The server announced that the data ends at `end` (-1: it did not say). Space is then
    // taken a little ahead of the data on disk, never past `end`; what no data reached is
    // given back at the close.
    void expectEnd(qint64 end) { m_expectedEnd = end; }
    // The incoming data starts at 0 and goes beside the file (see above); any continue or
    // earlier data of this attempt is dropped. False, with errorString(), when the new file
    // cannot be made.
    bool writeBeside();

    // Takes the next incoming block. False, with errorString(), when the disk refuses (full,
    // read-only, over the size limit), or when it differs from the file's tail (mismatch()).
    bool write(const char* data, qint64 size);
    bool mismatch() const { return m_mismatch; }
    // Whether the incoming data has not yet reached the end of a continued file.
    bool comparing() const { return m_verifyAt >= 0 && m_verifyAt < m_verifyEnd; }
    // The offset of the next incoming byte.
    qint64 position() const;
    // The size of the next block, at most `largest` (a multiple of kAlignBytes), that ends
    // where a write of whole aligned pieces ends.
    qint64 blockToBoundary(qint64 largest) const;
    // The bytes of the transfer that the file holds (those of a continued file included).
    qint64 held() const { return m_diskEnd + m_buffer.size(); }
    // Whether the file's own name holds data of this transfer.
    bool holdsTransferData() const {
        return m_inPlace && m_diskEnd + m_buffer.size() > m_verifyEnd;
    }

    // Several connections are to write the file at their own offsets: what is gathered goes on
    // disk, the file records its origin and that only its first held() bytes are whole, and
    // any comparison of a continued file's tail is dropped (each part is checked by its
    // validators instead). The descriptor for positioned writes, or -1 when the file cannot be
    // written so (a beside file, a record that cannot be kept, a failed write).
    int beginPositioned();
    // Records that the first `bytes` are whole, so that a crash leaves a file that is cut back
    // to them when it is opened again (openExisting).
    void recordWhole(qint64 bytes) { FileOrigin::writeWholePrefix(m_fd, bytes); }
    // The positioned writes ended with the first `whole` bytes whole: the file is cut there,
    // the mark goes, and those bytes are what the file holds.
    bool endPositioned(qint64 whole);

    // Puts what is gathered on disk, puts a beside file in place when it holds more or when
    // `transferEnded`, removes what this attempt made and filled with nothing. False, with
    // errorString(), when writing failed. Called by the destructor when still open. At the
    // transfer's end the file must still be at its name with every byte (else vanished()), and
    // it and its folder are flushed to the disk, so a power cut after the end keeps it whole.
    bool close(bool transferEnded = false);
    // Whether the last close at a transfer's end found the file gone from its name.
    bool vanished() const { return m_vanished; }

private:
    Opened opened(int fd, const DownloadFolder& folder, const QString& name, bool created);
    bool verify(const char*& data, qint64& size);
    bool flush(const char* more = nullptr, qint64 size = 0);
    bool replaceWithBeside();
    bool settleOnDisk();
    void keepAhead();
    void releaseAhead();
    void removeUnfilled();
    int writeFd() const { return m_besideFd >= 0 ? m_besideFd : m_fd; }
    bool fail(int error);

    const DownloadFolder* m_folder = nullptr;
    int m_fd = -1;
    int m_besideFd = -1;
    QString m_name;
    QString m_besideName;
    QString m_path;
    QString m_error;
    FileOrigin m_origin;
    bool m_created = false;
    bool m_inPlace = true;  // the data goes to the file's own name (not to a beside file)
    bool m_originWritten = false;
    bool m_mismatch = false;
    bool m_vanished = false;
    qint64 m_sizeAtOpen = 0;
    qint64 m_verifyAt = -1;     // next offset compared with the file (continueFrom), or -1
    qint64 m_verifyEnd = 0;     // where the comparison ends and writing starts
    qint64 m_diskEnd = 0;       // offset in the receiving file up to which data is on disk
    qint64 m_writtenBack = 0;   // offset up to which the system was asked to write it out
    qint64 m_takenEnd = 0;      // offset up to which space was taken ahead of the data
    qint64 m_expectedEnd = -1;  // the announced end of the transfer's data, -1 when unknown
    QByteArray m_buffer;
};
