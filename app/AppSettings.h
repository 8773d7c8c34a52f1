#pragma once

#include <QString>

#include "app/SettingsTable.h"

// The member types of the table's types.
namespace SettingTypes {
using Int = int;
using Text = QString;
using Secret = QString;
}  // namespace SettingTypes

// The persistent user settings, one member per row of FERRY_SETTINGS. Every number is 0 and
// every text empty until the profile has been read, as the parts that run before that expect.
struct AppSettings {
#define FERRY_SETTING_MEMBER(section, entry, member, type, fallback, page) \
    SettingTypes::type member{};
    FERRY_SETTINGS(FERRY_SETTING_MEMBER)
#undef FERRY_SETTING_MEMBER

    bool operator==(const AppSettings&) const = default;
};

// Section and entry names of the profile.
namespace SettingsKeys {

inline const QString kDownloads = QStringLiteral("Downloads");
inline const QString kConnection = QStringLiteral("Connection");
inline const QString kPreferences = QStringLiteral("Preferences");

#define FERRY_SETTING_KEY(section, entry, member, type, fallback, page) \
    inline const QString k##entry = QStringLiteral(#entry);
FERRY_SETTINGS(FERRY_SETTING_KEY)
#undef FERRY_SETTING_KEY

}  // namespace SettingsKeys
