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

// Reads every setting from the profile, section by section, a missing entry giving its
// default. Nothing is validated: a value of any size is taken as stored.
class SettingsLoader {
public:
    static AppSettings load(Profile& profile, const SettingsLoadHooks& hooks = {});

    // The user's download folder with a trailing separator, since local paths are formed by
    // appending the file name.
    static QString defaultDownloadDir();

private:
    static void loadDownloads(Profile& profile, AppSettings& s);
    static void loadConnection(Profile& profile, const SettingsLoadHooks& hooks, AppSettings& s);
    static void loadPreferences(Profile& profile, AppSettings& s);
};
