#pragma once

class AppSettingsStore;
class Profile;
class QWidget;
class SecretStore;

// The options sheet: the downloads, connection and preferences pages, opening on the first.
// Every saving happens inside the pages, so the result is the same after OK as after Cancel.
namespace OptionsSheet {

void run(Profile& profile, AppSettingsStore& settings, SecretStore* secrets, QWidget* mainWindow);

}  // namespace OptionsSheet
