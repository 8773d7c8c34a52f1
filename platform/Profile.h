#pragma once

#include <QString>

// The per-user store of the persistent settings: sections of named integer and text entries.
// A missing entry reads as the default the caller gives.
class Profile {
public:
    virtual ~Profile() = default;

    virtual int GetProfileInt(const QString& section, const QString& entry, int defaultValue) = 0;
    virtual QString GetProfileString(const QString& section, const QString& entry,
                                     const QString& defaultValue) = 0;
    virtual bool WriteProfileInt(const QString& section, const QString& entry, int value) = 0;
    virtual bool WriteProfileString(const QString& section, const QString& entry,
                                    const QString& value) = 0;
    // True when the entry is stored at all, whatever its value.
    virtual bool HasEntry(const QString& section, const QString& entry) = 0;
    // Why the last refused write was refused: the file and the system's reason.
    virtual QString writeError() const = 0;
};
