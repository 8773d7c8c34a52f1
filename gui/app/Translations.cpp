#include "gui/app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {
namespace {

bool installCatalogue(QCoreApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale::system(), name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace

bool install(QCoreApplication& app) {
    if (!installCatalogue(app, QStringLiteral("ferry"), QStringLiteral(":/i18n"))) return false;
    // Qt's catalogue is only taken for a language Ferry speaks, so one window never mixes two.
    installCatalogue(app, QStringLiteral("qtbase"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}

}  // namespace Translations
