#include "app/CommandLine.h"

#include "res/AppStrings.h"

namespace {

bool isOption(const QString& argument, QLatin1StringView longName, QLatin1StringView shortName) {
    return argument == QLatin1StringView("--") + longName ||
           (!shortName.isEmpty() && argument == QLatin1StringView("-") + shortName);
}

// The automation switches are also spelt with one dash, as desktop launchers pass them.
bool isSwitch(const QString& argument, QLatin1StringView name) {
    return isOption(argument, name, name);
}

}  // namespace

CommandLineInfo CommandLine::parse(const QStringList& arguments) {
    CommandLineInfo info;
    bool optionsEnded = false;
    bool adding = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!optionsEnded && argument == QLatin1StringView("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && isSwitch(argument, QLatin1StringView("embedding"))) {
            info.embedding = true;
        } else if (!optionsEnded && isSwitch(argument, QLatin1StringView("automation"))) {
            info.automation = true;
        } else if (!optionsEnded && isOption(argument, QLatin1StringView("add"), QLatin1StringView("a"))) {
            adding = true;
        } else if (!optionsEnded && argument == QLatin1StringView("--install-browser-integration")) {
            info.installBrowserIntegration = true;
        } else if (!optionsEnded && isOption(argument, QLatin1StringView("help"), QLatin1StringView("h"))) {
            info.showHelp = true;
        } else if (!optionsEnded && isOption(argument, QLatin1StringView("version"), QLatin1StringView("v"))) {
            info.showVersion = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            info.error = QStringLiteral("Unknown option: %1").arg(argument);
        } else if (adding) {
            info.addUrls << argument;
        } else if (info.queueFile.isEmpty()) {
            info.queueFile = argument;
        } else {
            info.error = QStringLiteral("Only one queue file can be given.");
        }
    }
    if (adding && info.addUrls.isEmpty()) info.error = QStringLiteral("--add needs at least one address.");
    if (adding && !info.queueFile.isEmpty())
        info.error = QStringLiteral("--add and a queue file cannot be combined.");
    return info;
}

QString CommandLine::helpText(const QString& programName) {
    return QStringLiteral(
               "Usage: %1 [OPTION]... [QUEUE-FILE]\n"
               "       %1 --add URL...\n"
               "Collects addresses in a queue and downloads them over HTTP and FTP.\n"
               "With a QUEUE-FILE, its addresses are added to the queue and downloaded at once; while\n"
               "Ferry runs, the running Ferry adds them and asks before downloading them.\n"
               "\n"
               "  -a, --add URL... add the addresses to the queue of the running Ferry, or start\n"
               "                   Ferry with them when it is not running\n"
               "  --automation, --embedding\n"
               "                   run without a window as an automation service on the session bus\n"
               "  --install-browser-integration\n"
               "                   let Firefox, Chromium and Chrome reach Ferry: write their\n"
               "                   native-messaging host manifests for this user and exit\n"
               "  -h, --help       show this help and exit\n"
               "  -v, --version    show the version and exit\n")
        .arg(programName);
}

QString CommandLine::versionText() {
    return Strings::szAppTitle + QStringLiteral(" ") + QStringLiteral(FERRY_VERSION);
}
