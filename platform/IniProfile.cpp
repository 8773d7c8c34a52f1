#include "platform/IniProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString key(const QString& section, const QString& entry) { return section + u'/' + entry; }

}  // namespace

IniProfile::IniProfile(const QString& path)
    : m_path(path), m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

QString IniProfile::defaultPath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/ferry/ferry.conf");
}

int IniProfile::GetProfileInt(const QString& section, const QString& entry, int defaultValue) {
    const QVariant value = m_settings->value(key(section, entry));
    if (!value.isValid()) return defaultValue;
    // A hand-edited entry that is not a whole number reads as 0.
    return value.toString().trimmed().toInt();
}

QString IniProfile::GetProfileString(const QString& section, const QString& entry,
                                     const QString& defaultValue) {
    const QVariant value = m_settings->value(key(section, entry));
    return value.isValid() ? value.toString() : defaultValue;
}

bool IniProfile::WriteProfileInt(const QString& section, const QString& entry, int value) {
    return write(key(section, entry), value);
}

bool IniProfile::WriteProfileString(const QString& section, const QString& entry,
                                    const QString& value) {
    return write(key(section, entry), value);
}

bool IniProfile::HasEntry(const QString& section, const QString& entry) {
    return m_settings->contains(key(section, entry));
}

bool IniProfile::write(const QString& key, const QVariant& value) {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    restrictPermissions();
    m_settings->setValue(key, value);
    m_settings->sync();
    m_lastWriteOk = m_settings->status() == QSettings::NoError;
    restrictPermissions();
    return m_lastWriteOk;
}

void IniProfile::restrictPermissions() {
    QFile file(m_path);
    if (!file.exists()) {
        // Create it empty first so the rename-based writes inherit owner-only access.
        if (!file.open(QIODevice::WriteOnly)) return;
        file.close();
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString IniProfile::writeError() const {
    return m_lastWriteOk ? QString() : m_path + QStringLiteral(": could not be written");
}
