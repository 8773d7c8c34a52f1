#include "app/CommandLine.h"

#include <QCommandLineParser>

#include "res/AppStrings.h"

CommandLineInfo CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // The automation switches are also spelt with one dash, as desktop launchers pass them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption add({QStringLiteral("a"), QStringLiteral("add")}, QString());
    const QCommandLineOption embedding(QStringLiteral("embedding"), QString());
    const QCommandLineOption automation(QStringLiteral("automation"), QString());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption browsers(QStringLiteral("install-browser-integration"), QString());
    parser.addOptions({add, embedding, automation, help, version, browsers});

    CommandLineInfo info;
    if (!parser.parse(arguments)) info.error = parser.errorText();
    info.embedding = parser.isSet(embedding);
    info.automation = parser.isSet(automation);
    info.showHelp = parser.isSet(help);
    info.showVersion = parser.isSet(version);
    info.installBrowserIntegration = parser.isSet(browsers);
    const QStringList positional = parser.positionalArguments();
    if (!info.error.isEmpty()) return info;
    if (parser.isSet(add)) {
        info.addUrls = positional;
        if (positional.isEmpty()) info.error = Strings::szAddNeedsAddress;
    } else if (positional.size() > 1) {
        info.error = Strings::szOneQueueFile;
    } else if (!positional.isEmpty()) {
        info.queueFile = positional.first();
    }
    return info;
}

QString CommandLine::helpText(const QString& programName) {
    return QStringLiteral(
               "Usage: %1 [OPTION]... [QUEUE-FILE]\n"
               "       %1 --add URL...\n"
               "Collects addresses in a queue and downloads them over HTTP and FTP.\n"
               "With a QUEUE-FILE, its addresses are added to the queue and downloaded at once; "
               "while\n"
               "Ferry runs, the running Ferry adds them and asks before downloading them.\n"
               "\n"
               "  -a, --add URL... add the addresses to the queue of the running Ferry, or start\n"
               "                   Ferry with them when it is not running\n"
               "  --automation, --embedding\n"
               "                   run without a window as an automation service on the session "
               "bus\n"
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
