#pragma once

#include <QList>
#include <QString>

#include "queue/SerialWriter.h"
#include "queue/TransferEntry.h"

// The finished entries of the transfers list in a file of the state folder, so they come back
// after a restart. The file is JSON written whole through QSaveFile; reading takes what is
// sound and skips the rest.
class TransferHistory {
public:
    // Entries kept across a restart: the newest ones.
    static constexpr int kMaxEntries = 1000;
    // A file larger than this is not read (1000 entries take far less).
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // $XDG_STATE_HOME/ferry/transfers.json (by default ~/.local/state/ferry/transfers.json).
    static QString defaultPath();

    // The entries a save keeps: the finished ones among `entries`, the newest kMaxEntries.
    static QList<TransferEntry> kept(const QList<TransferEntry>& entries);
    // Writes the finished entries among `entries` (the newest kMaxEntries), making the file's
    // missing folders owner-only and putting the file in place through `writer`; false with
    // `error` set when the file could not be written.
    static bool save(const QString& path, const QList<TransferEntry>& entries,
                     QString* error = nullptr,
                     const SerialWriter::FileWriter& writer = &SerialWriter::putInPlace);
    // The entries of the file, oldest first; a missing file gives none; a damaged one gives
    // none with `error` set.
    static QList<TransferEntry> load(const QString& path, QString* error = nullptr);
};
