/*
 * Puts the three options pages into one sheet and runs it.
 */
#include "gui/options/OptionsSheet.h"

#include "gui/options/CConnectionPage.h"
#include "gui/options/CDownloadsPage.h"
#include "gui/options/CPreferencesPage.h"
#include "gui/platform/CPropertySheet.h"
#include "res/OptionsStrings.h"

namespace OptionsSheet {

void run(Profile& profile, AppSettingsStore& settings, SecretStore* secrets, QWidget* mainWindow) {
    // The sheet lives only for this call; what remains afterwards is what the pages saved.
    CPropertySheet sheet(Strings::szOptionsCaption, mainWindow, 0);
    sheet.AddPage(new CDownloadsPage(profile, settings));
    sheet.AddPage(new CConnectionPage(profile, settings, secrets));
    // This page also gets the main window itself, because applying it changes that window's
    // stacking.
    sheet.AddPage(new CPreferencesPage(profile, settings, mainWindow));
    sheet.DoModal();
}

}  // namespace OptionsSheet
