#pragma once

#include "app/AppSettings.h"
#include "gui/platform/CPropertyPage.h"

class AppSettingsStore;
class Profile;

// A page of the options sheet that edits the settings the settings table gives to it. The
// page's controls exchange with m_values; opening copies the page's settings in from the
// store, saving writes the page's profile entries and, only when the profile took them all,
// copies them back into the store.
class COptionsPage : public CPropertyPage {
    Q_OBJECT
public:
    COptionsPage(const QString& caption, SettingPage page, Profile& profile,
                 AppSettingsStore& settings, QWidget* parent = nullptr);

protected:
    // Fills m_values with the page's settings as the store holds them.
    void loadValues();
    // Writes the page's entries (the secret entry as storedSecret) and applies them to the
    // store; when the profile refuses, says why and leaves the store as it was.
    bool saveValues(const QString& storedSecret = QString());

    AppSettings m_values;

private:
    SettingPage m_page;
    Profile& m_profile;
    AppSettingsStore& m_settings;
};
