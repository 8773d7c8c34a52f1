#pragma once

#include <QString>
#include <functional>

#include "app/AppSettings.h"

class Profile;

// What start-up plugs into the loading of the profile.
struct SettingsLoadHooks {
    // Turns the stored password into plain text; empty: the text is kept as stored.
    std::function<QString(const QString& stored)> unscramblePassword;
    // Settles the proxy when no choice was ever stored; empty: the proxy stays off.
    std::function<void(AppSettings& settings)> discoverProxy;
};

// Reads every setting of the settings table from the profile, section by section in table
// order, a missing entry giving its default. After a section its secret entries are
// unscrambled; after the Connection section the proxy choice is settled. Nothing is
// validated: a value of any size is taken as stored.
class SettingsLoader {
public:
    // The proxy switch's default, standing for "never stored" until loading settles it.
    static constexpr int kProxyNeverChosen = -1;

    static AppSettings load(Profile& profile, const SettingsLoadHooks& hooks = {});

    // The user's download folder with a trailing separator, since local paths are formed by
    // appending the file name.
    static QString defaultDownloadDir();

private:
    static void finishSection(const QString& section, const SettingsLoadHooks& hooks,
                              AppSettings& s);
    static void settleProxy(const SettingsLoadHooks& hooks, AppSettings& s);
};
