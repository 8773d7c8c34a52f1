#pragma once

#include <QString>

// The folder where Ferry keeps what it carries from one run to the next (the saved queue and
// its information texts): `$XDG_STATE_HOME/ferry`, by default `~/.local/state/ferry`.
class StateFolder {
public:
    // The folder's path, read from the environment at each call.
    static QString path();
    // A file of the folder.
    static QString filePath(const QString& fileName);
    // Creates `folder` with its parents (owner-only rights for what is made); false with the
    // system's reason when that fails.
    static bool ensure(const QString& folder, QString* reason);

    // The saved queue, in the format of a queue file, and its rows' information texts.
    static QString queueFile() { return filePath(QStringLiteral("queue.fq")); }
    static QString queueInfoFile() { return filePath(QStringLiteral("queue.info")); }
};
