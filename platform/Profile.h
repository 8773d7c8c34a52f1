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
    // Groups the writes until commitWrites(): they are stored together or not at all, and a
    // refused group leaves the profile as it was. Writes inside a group return true.
    virtual void beginWrites() {}
    virtual bool commitWrites() { return true; }
    // What the user should hear about the profile as it was found at start (it could not be
    // read, or others can read it); empty when nothing.
    virtual QString loadWarning() const { return QString(); }
};
