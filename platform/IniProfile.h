#pragma once

#include "platform/IniDocument.h"
#include "platform/Profile.h"

// The profile as an INI file (sections Downloads, Connection, Preferences). It is read once,
// when the object is made; every write replaces the whole file through a temporary file and a
// rename, so a crash never leaves half a file. A file Ferry creates is readable only by its
// owner (it may hold credentials); an existing file keeps the rights its owner gave it, and a
// read-only one is not written. A file that exists but cannot be read is never written over.
class IniProfile : public Profile {
public:
    explicit IniProfile(const QString& path);

    // $XDG_CONFIG_HOME/ferry/ferry.conf, or ~/.config/ferry/ferry.conf.
    static QString defaultPath();

    QString path() const { return m_path; }

    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) override;
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue) override;
    bool WriteProfileInt(const QString& section, const QString& entry, int value) override;
    bool WriteProfileString(const QString& section, const QString& entry,
                            const QString& value) override;
    bool HasEntry(const QString& section, const QString& entry) override;
    void beginWrites() override;
    bool commitWrites() override;
    QString writeError() const override { return m_writeError; }
    QString loadWarning() const override;

private:
    void read();
    // Writes the document to the file; false with m_writeError set when it could not.
    bool store();
    bool storeInto(const QString& target, bool existed, unsigned mode);

    QString m_path;
    IniDocument m_document;
    IniDocument m_committed;  // what the file holds, while writes are grouped
    int m_grouped = 0;
    bool m_groupFailed = false;
    QString m_readError;     // the system's reason when the file exists but cannot be read
    bool m_exposed = false;  // readable by others
    QString m_writeError;
};
