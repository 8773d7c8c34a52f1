#include "app/CommandLine.h"

#include "res/AppStrings.h"

namespace {

bool isOption(const QString& argument, QLatin1StringView longName, QLatin1StringView shortName) {
    return argument == QLatin1StringView("--") + longName ||
           (!shortName.isEmpty() && argument == QLatin1StringView("-") + shortName);
}

}  // namespace

CommandLineInfo CommandLine::parse(const QStringList& arguments) {
    CommandLineInfo info;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!optionsEnded && argument == QLatin1StringView("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && isOption(argument, QLatin1StringView("help"), QLatin1StringView("h"))) {
            info.showHelp = true;
        } else if (!optionsEnded && isOption(argument, QLatin1StringView("version"), QLatin1StringView("v"))) {
            info.showVersion = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            info.error = QStringLiteral("Unknown option: %1").arg(argument);
        } else if (info.queueFile.isEmpty()) {
            info.queueFile = argument;
        } else {
            info.error = QStringLiteral("Only one queue file can be given.");
        }
    }
    return info;
}

QString CommandLine::helpText(const QString& programName) {
    return QStringLiteral(
               "Usage: %1 [OPTION]... [QUEUE-FILE]\n"
               "Collects addresses in a queue and downloads them over HTTP and FTP.\n"
               "With a QUEUE-FILE, its addresses are added to the queue and downloaded at once.\n"
               "\n"
               "  -h, --help       show this help and exit\n"
               "  -v, --version    show the version and exit\n")
        .arg(programName);
}

QString CommandLine::versionText() {
    return Strings::szAppTitle + QStringLiteral(" ") + QStringLiteral(FERRY_VERSION);
}
