/*
 * Expands the FERRY_SETTINGS list into rows and moves values between the profile and AppSettings
 * through each row's member pointer. A row sets either intMember or textMember, and a null
 * intMember is what sends it down the text path. Loading works row by row, while the options pages
 * write and copy the rows that carry their page.
 */
#include "app/SettingsTable.h"

#include "app/AppSettings.h"
#include "app/SettingsLoader.h"
#include "platform/Profile.h"
#include "res/AppStrings.h"

namespace {

// The type of the member pointer picks between the two overloads; this one leaves textMember and
// textDefault null.
Setting row(const QString& section, const QString& entry, int AppSettings::*member,
            SettingType type, int (*fallback)(), SettingPage page) {
    Setting s{section, entry, type, page};
    s.intMember = member;
    s.intDefault = fallback;
    return s;
}

Setting row(const QString& section, const QString& entry, QString AppSettings::*member,
            SettingType type, QString (*fallback)(), SettingPage page) {
    Setting s{section, entry, type, page};
    s.textMember = member;
    s.textDefault = fallback;
    return s;
}

std::vector<Setting> buildRows() {
// Each line of the list becomes one row() call with a trailing comma, which a braced list allows.
// The lambda captures nothing and so converts to a plain function pointer: the default is worked
// out when a row is loaded, not when the table is built.
#define FERRY_SETTING_ROW(section, entry, member, type, fallback, page)                            \
    row(                                                                                           \
        QStringLiteral(#section), QStringLiteral(#entry), &AppSettings::member, SettingType::type, \
        [] { return SettingTypes::type(fallback); }, SettingPage::page),
    return {FERRY_SETTINGS(FERRY_SETTING_ROW)};
#undef FERRY_SETTING_ROW
}

}  // namespace

const std::vector<Setting>& SettingsTable::rows() {
    // Built once, on the first call; the reference stays valid until the program's statics are
    // destroyed.
    static const std::vector<Setting> table = buildRows();
    return table;
}

void SettingsTable::load(const Setting& row, Profile& profile, AppSettings& settings) {
    if (row.intMember)
        settings.*row.intMember = profile.GetProfileInt(row.section, row.entry, row.intDefault());
    else
        settings.*row.textMember =
            profile.GetProfileString(row.section, row.entry, row.textDefault());
}

bool SettingsTable::write(const Setting& row, Profile& profile, const AppSettings& values) {
    if (row.intMember)
        return profile.WriteProfileInt(row.section, row.entry, values.*row.intMember);
    return profile.WriteProfileString(row.section, row.entry, values.*row.textMember);
}

bool SettingsTable::writePage(SettingPage page, Profile& profile, const AppSettings& values,
                              const QString& storedSecret) {
    for (const Setting& row : rows())
        if (row.page == page && row.type != SettingType::Secret && !write(row, profile, values))
            return false;
    // The secret comes from storedSecret, never from values, whose member holds the plain text. A
    // refused write in the first loop returns before this one, so the secret is then not written.
    for (const Setting& row : rows())
        if (row.page == page && row.type == SettingType::Secret &&
            !profile.WriteProfileString(row.section, row.entry, storedSecret))
            return false;
    return true;
}

void SettingsTable::copyPage(SettingPage page, const AppSettings& from, AppSettings& to) {
    for (const Setting& row : rows()) {
        if (row.page != page) continue;
        if (row.intMember)
            to.*row.intMember = from.*row.intMember;
        else
            to.*row.textMember = from.*row.textMember;
    }
}
