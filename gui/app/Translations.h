#pragma once

class QCoreApplication;

// The user-interface language: the translation of the first of the user's languages (LANGUAGE,
// then the locale) that Ferry has, compiled in under :/i18n. English needs none. Qt's own texts
// (standard buttons, command-line errors) come from Qt's catalogue for the same language where
// the system has it installed.
namespace Translations {

// Installs the translations into the application; false when Ferry has none that fits the
// user's languages.
bool install(QCoreApplication& app);

}  // namespace Translations
