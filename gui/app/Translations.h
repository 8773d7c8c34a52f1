#pragma once

class QCoreApplication;

// The user-interface language: the translation of the first of the user's languages (LANGUAGE,
// then the locale) that Ferry has, compiled in under :/i18n. English needs none.
namespace Translations {

// Installs the translation into the application; false when none fits the user's languages.
bool install(QCoreApplication& app);

}  // namespace Translations
