/*
 * Builds an AppSettings in one pass over the settings table, finishing each section right after
 * its last row. The proxy is therefore settled when hosts and ports are already loaded, and
 * discovery may replace them.
 */
#include "app/SettingsLoader.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/Profile.h"

AppSettings SettingsLoader::load(Profile& profile, const SettingsLoadHooks& hooks) {
    AppSettings s;
    const std::vector<Setting>& rows = SettingsTable::rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        SettingsTable::load(rows[i], profile, s);
        // The rows of a section must stand together in the table: a section split in two would be
        // finished twice and its secrets unscrambled twice.
        if (i + 1 == rows.size() || rows[i + 1].section != rows[i].section)
            finishSection(rows[i].section, hooks, s);
    }
    return s;
}

QString SettingsLoader::defaultDownloadDir() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (dir.isEmpty()) dir = QDir::homePath();
    if (!dir.endsWith(u'/')) dir += u'/';
    return dir;
}

void SettingsLoader::finishSection(const QString& section, const SettingsLoadHooks& hooks,
                                   AppSettings& s) {
    for (const Setting& row : SettingsTable::rows()) {
        if (row.section != section || row.type != SettingType::Secret) continue;
        QString& text = s.*row.textMember;
        if (!text.isEmpty() && hooks.unscramblePassword) text = hooks.unscramblePassword(text);
    }
    if (section == SettingsKeys::kConnection) settleProxy(hooks, s);
}

// Discovery starts from "off" and runs only while no choice was ever stored.
void SettingsLoader::settleProxy(const SettingsLoadHooks& hooks, AppSettings& s) {
    if (s.m_nUseProxy != kProxyNeverChosen) return;
    // Replaces the -1 marker first, so the proxy is off when there is no hook or the hook finds
    // nothing.
    s.m_nUseProxy = 0;
    if (hooks.discoverProxy) hooks.discoverProxy(s);
}
