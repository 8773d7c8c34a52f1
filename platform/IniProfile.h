#pragma once

#include <QSettings>
#include <memory>

#include "platform/Profile.h"

// The profile as an INI file (sections Downloads, Connection, Preferences), readable only by
// its owner because it may hold credentials. Each write is flushed through a temporary file
// and a rename, so a crash never leaves half a file.
class IniProfile : public Profile {
public:
    explicit IniProfile(const QString& path);

    // $XDG_CONFIG_HOME/ferry/ferry.conf, or ~/.config/ferry/ferry.conf.
    static QString defaultPath();

    QString path() const { return m_path; }
    // False when the last write could not be flushed to disk.
    bool lastWriteOk() const { return m_lastWriteOk; }

    int GetProfileInt(const QString& section, const QString& entry, int defaultValue) override;
    QString GetProfileString(const QString& section, const QString& entry,
                             const QString& defaultValue) override;
    bool WriteProfileInt(const QString& section, const QString& entry, int value) override;
    bool WriteProfileString(const QString& section, const QString& entry,
                            const QString& value) override;
    bool HasEntry(const QString& section, const QString& entry) override;
    QString writeError() const override;

private:
    bool write(const QString& key, const QVariant& value);
    void restrictPermissions();

    QString m_path;
    std::unique_ptr<QSettings> m_settings;
    bool m_lastWriteOk = true;
};
