#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "gui/app/CDownloadApp.h"
#include "app/CommandLine.h"
#include "gui/app/UrlForwarder.h"
#include "gui/app/UrlHandOver.h"
#include "platform/IniProfile.h"
#include "gui/queue/CQueueView.h"
#include "res/AppStrings.h"

namespace {

// Without a display Qt would abort; the offscreen platform still lets a queue file download.
void chooseOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s\n", qPrintable(Strings::szNoDisplay));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void printRefused(const QStringList& messages) {
    for (const QString& message : messages) std::fprintf(stderr, "ferry: %s\n", qPrintable(message));
}

// `ferry --add` hands the addresses to a running Ferry; -1 when none is running.
int forwardToRunningInstance(const QStringList& urls) {
    QStringList refused;
    switch (UrlForwarder::forward(urls, &refused)) {
        case UrlForwarder::Result::NotRunning: return -1;
        case UrlForwarder::Result::AllAdded: return 0;
        case UrlForwarder::Result::SomeRefused: printRefused(refused); return 1;
    }
    return 1;
}

void addToOwnQueue(CDownloadApp& app, const QStringList& urls) {
    QStringList refused;
    for (const QString& url : urls) {
        QString reason = Strings::szHandOverRefused.arg(url);
        if (!app.queueView() || !UrlHandOver::add(*app.queueView(), url, QString(), &reason))
            refused << reason;
    }
    printRefused(refused);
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

    chooseOffscreenWithoutDisplay();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferry"));
    QApplication::setApplicationVersion(QStringLiteral(FERRY_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app/ferry-48.png")));

    if (!commandLine.addUrls.isEmpty()) {
        const int forwarded = forwardToRunningInstance(commandLine.addUrls);
        if (forwarded >= 0) return forwarded;
    }

    IniProfile profile(IniProfile::defaultPath());
    CDownloadApp app(profile);
    if (!app.InitInstance(commandLine)) return 1;
    addToOwnQueue(app, commandLine.addUrls);
    return qapp.exec();
}
