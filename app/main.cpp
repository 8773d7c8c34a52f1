/*
 * Starts the program: the command line is parsed before any Qt application object exists, so help,
 * version and usage errors need no display. After that the platform is chosen, the profile opened,
 * the application initialised and the event loop run. The exit status is 2 for a bad command line,
 * 1 when initialising fails, else what the event loop returns.
 */
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "app/CDownloadApp.h"
#include "app/CommandLine.h"
#include "platform/IniProfile.h"
#include "res/AppStrings.h"

namespace {

// Without a display Qt would abort; the offscreen platform still lets a queue file download.
void chooseOffscreenWithoutDisplay() {
    // A platform named in QT_QPA_PLATFORM is left as it is.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s\n", qPrintable(Strings::szNoDisplay));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

QStringList rawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineInfo commandLine = CommandLine::parse(rawArguments(argc, argv));
    if (commandLine.showHelp) {
        std::printf("%s", qPrintable(CommandLine::helpText(QStringLiteral("ferry"))));
        return 0;
    }
    if (commandLine.showVersion) {
        std::printf("%s\n", qPrintable(CommandLine::versionText()));
        return 0;
    }
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "ferry: %s\nTry 'ferry --help' for more information.\n",
                     qPrintable(commandLine.error));
        return 2;
    }

    // Must come before QApplication, whose constructor reads QT_QPA_PLATFORM.
    chooseOffscreenWithoutDisplay();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferry"));
    QApplication::setApplicationVersion(QStringLiteral(FERRY_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app/ferry-48.png")));

    // Declared before the app that is given it, so it is destroyed after it.
    IniProfile profile(IniProfile::defaultPath());
    CDownloadApp app(profile);
    if (!app.InitInstance(commandLine)) return 1;
    return qapp.exec();
}
