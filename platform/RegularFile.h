#pragma once

#include <QString>

class QFile;

// Opens files that arrive from outside (a queue file named by the user, the saved queue) for
// reading, refusing anything but a regular file. The open never blocks: a FIFO or a device is
// opened without waiting for a writer and refused before anything is read.
class RegularFile {
public:
    // Opens `path` read-only into `file`; false with the reason (naming the cause) otherwise,
    // and in `systemError` the error number when the system refused (0 for a file of another
    // kind).
    static bool openForReading(QFile& file, const QString& path, QString* reason,
                               int* systemError = nullptr);
};
