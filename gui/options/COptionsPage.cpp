/*
 * Moves one page's share of the settings from the store into m_values and, once the profile has
 * taken them, back again.
 */
#include "gui/options/COptionsPage.h"

#include "app/AppSettingsStore.h"
#include "gui/platform/Modal.h"
#include "platform/Profile.h"
#include "res/OptionsStrings.h"

COptionsPage::COptionsPage(const QString& caption, SettingPage page, Profile& profile,
                           AppSettingsStore& settings, QWidget* parent)
    : CPropertyPage(caption, parent), m_page(page), m_profile(profile), m_settings(settings) {}

void COptionsPage::loadValues() {
    SettingsTable::copyPage(m_page, m_settings.snapshot(), m_values);
}

bool COptionsPage::saveValues(const QString& storedSecret) {
    m_profile.beginWrites();
    const bool written = SettingsTable::writePage(m_page, m_profile, m_values, storedSecret);
    // commitWrites stands first in the condition, so it runs even when writePage failed and the
    // batch begun above is closed either way.
    if (!m_profile.commitWrites() || !written) {
        Modal::messageBox(Strings::szProfileNotSaved.arg(m_profile.writeError()),
                          Modal::MbOk | Modal::MbIconExclamation, this);
        return false;
    }
    m_settings.update([this](AppSettings& s) { SettingsTable::copyPage(m_page, m_values, s); });
    return true;
}
