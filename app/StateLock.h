#pragma once

#include <QString>

// One process at a time keeps the saved state of a state folder (the saved queue, the transfers'
// history, the window layout): the one holding an exclusive lock (flock) on the folder's file
// `lock`, taken without waiting and held until the program ends. The holder writes its process
// id and its session bus into the file, so that a start that finds the lock taken knows whom
// to look for. A process that found the lock taken writes nothing into that folder
// (StateFolder::ensure refuses). Process-wide; every call may come from any thread.
class StateLock {
public:
    enum class Result {
        Held,           // this process holds the lock now (also when it held it before)
        HeldElsewhere,  // another process holds it
        Failed,         // the lock file could not be made or locked; `reason` says why
    };
    struct Holder {
        qint64 pid = 0;      // 0 when the file names none (yet)
        QString busAddress;  // the holder's DBUS_SESSION_BUS_ADDRESS, empty without one
    };

    static Result take(const QString& folder, QString* reason = nullptr);
    // Lets the lock go, after the last write of the program.
    static void release();
    // True when this process holds the lock of `folder`.
    static bool holds(const QString& folder);
    // True when this process found the lock of `folder` held by another one.
    static bool refusesWrites(const QString& folder);
    // Who holds the lock of `folder`, as its holder wrote it.
    static Holder holder(const QString& folder);
    static QString lockFile(const QString& folder);
};
