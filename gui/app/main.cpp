#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>

#include "app/BrowserIntegration.h"
#include "app/CommandLine.h"
#include "gui/app/CDownloadApp.h"
#include "gui/app/InstanceClaim.h"
#include "gui/app/QueueFileHandOver.h"
#include "gui/app/Translations.h"
#include "gui/app/UrlForwarder.h"
#include "gui/app/UrlHandOver.h"
#include "gui/queue/CQueueView.h"
#include "platform/HomeFolder.h"
#include "platform/IniProfile.h"
#include "platform/MemoryReturn.h"
#include "res/AppStrings.h"

namespace {

// Without a display Qt would abort; the offscreen platform still lets a queue file download.
// True when the offscreen platform was chosen.
bool chooseOffscreenWithoutDisplay() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

void printRefused(const QStringList& messages) {
    for (const QString& message : messages)
        std::fprintf(stderr, "ferry: %s\n", qPrintable(message));
}

// `ferry --add` hands the addresses to a running Ferry; -1 when none is running.
int forwardToRunningInstance(const QStringList& urls) {
    QStringList refused;
    switch (UrlForwarder::forward(urls, &refused)) {
        case UrlForwarder::Result::NotRunning:
            return -1;
        case UrlForwarder::Result::AllAdded:
            return 0;
        case UrlForwarder::Result::SomeRefused:
        case UrlForwarder::Result::Lost:
            printRefused(refused);
            return 1;
    }
    return 1;
}

void addToOwnQueue(CDownloadApp& app, const QStringList& urls) {
    if (urls.isEmpty()) return;
    if (app.queueView()) {
        printRefused(UrlHandOver::addAll(*app.queueView(), urls, QString()));
        return;
    }
    QStringList refused;
    for (const QString& url : urls) refused << Strings::szHandOverRefused.arg(url);
    printRefused(refused);
}

// `ferry QUEUE-FILE` while Ferry runs: the running Ferry takes the file; -1 when none runs.
int handQueueFileToRunningInstance(const QString& path) {
    QString message;
    switch (QueueFileHandOver::forward(path, message)) {
        case QueueFileHandOver::Result::NotRunning:
            return -1;
        case QueueFileHandOver::Result::HandedOver:
            return 0;
        case QueueFileHandOver::Result::Refused:
            printRefused({message});
            return 1;
    }
    return 1;
}

// A start while Ferry runs gives the running Ferry its request: the addresses of --add, the
// queue file (its window shown first), or only the request to show its window.
int handStartToRunningInstance(const CommandLineInfo& commandLine, bool hasDisplay) {
    if (!commandLine.addUrls.isEmpty()) return forwardToRunningInstance(commandLine.addUrls);
    if (!commandLine.queueFile.isEmpty() && !QFileInfo(commandLine.queueFile).isReadable())
        return handQueueFileToRunningInstance(commandLine.queueFile);  // refused with the cause
    const int shown = InstanceClaim::showRunningWindow(hasDisplay);
    if (shown != 0 || commandLine.queueFile.isEmpty()) return shown;
    return handQueueFileToRunningInstance(commandLine.queueFile);
}

// Writes the user's native-messaging host manifests, naming the host beside this program.
int installBrowserIntegration(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    Translations::install(core);
    const QString host =
        QCoreApplication::applicationDirPath() + QStringLiteral("/ferry-native-host");
    if (!QFileInfo(host).isExecutable()) {
        printRefused({Strings::szHostProgramMissing.arg(host)});
        return 1;
    }
    const BrowserIntegration::Outcome outcome = BrowserIntegration::installForUser(
        host, QDir::homePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    for (const QString& path : outcome.written)
        std::printf("%s\n", qPrintable(Strings::szManifestWritten.arg(path)));
    printRefused(outcome.errors);
    return outcome.errors.isEmpty() ? 0 : 1;
}

QStringList rawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// --help and --version answer before any display is opened, in the user's language.
bool answeredWithoutDisplay(const CommandLineInfo& early, int argc, char** argv) {
    if (!early.showHelp && !early.showVersion) return false;
    QCoreApplication core(argc, argv);
    Translations::install(core);
    if (early.showHelp)
        std::printf("%s", qPrintable(CommandLine::helpText(QStringLiteral("ferry"))));
    else
        std::printf("%s\n", qPrintable(CommandLine::versionText()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Over a file-size limit a write fails (as on a full disk) instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    MemoryReturn::limitArenas();
    // Started without HOME (a service, `env -i`), the home comes from the password database.
    HomeFolder::settle();
    const CommandLineInfo early = CommandLine::parse(rawArguments(argc, argv));
    if (answeredWithoutDisplay(early, argc, argv)) return 0;
    if (early.installBrowserIntegration && early.error.isEmpty())
        return installBrowserIntegration(argc, argv);

    const bool offscreen = chooseOffscreenWithoutDisplay();
    // Qt takes its own options (-style, -platform, --reverse, ...) out of the arguments first.
    QApplication qapp(argc, argv);
    Translations::install(qapp);
    const CommandLineInfo commandLine = CommandLine::parse(QApplication::arguments());
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "ferry: %s\n%s\n", qPrintable(commandLine.error),
                     qPrintable(Strings::szTryHelp.text()));
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("ferry"));
    QApplication::setApplicationVersion(QStringLiteral(FERRY_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app/ferry-48.png")));

    if (!CommandLine::isServerOnly(commandLine)) {
        int exitCode = 0;
        const bool hasDisplay = QGuiApplication::platformName() != QLatin1StringView("offscreen");
        const auto handOver = [&commandLine, hasDisplay] {
            return handStartToRunningInstance(commandLine, hasDisplay);
        };
        if (!InstanceClaim::settle(handOver, exitCode)) return exitCode;
    }

    // Said only now: a client that handed its work over, or a mistake, starts nothing.
    if (offscreen) std::fprintf(stderr, "%s\n", qPrintable(Strings::szNoDisplay));
    IniProfile profile(IniProfile::defaultPath());
    CDownloadApp app(profile);
    if (!app.InitInstance(commandLine)) return 1;
    addToOwnQueue(app, commandLine.addUrls);
    // A quit signal during the start (while a start-up message was open, say) ends it here.
    if (app.quitAsked()) return app.end(0);
    return app.end(qapp.exec());
}
