#include "gui/app/Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Translations {

bool install(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale::system(), QStringLiteral("ferry"), QStringLiteral("_"),
                          QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace Translations
