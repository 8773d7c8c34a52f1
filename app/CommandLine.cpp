/*
 * Turns the program's arguments into a CommandLineInfo and supplies the help and version texts.
 * Nothing is printed or started here; a rejected command line comes back as a text in error. The
 * switches are filled in even then, so error has to be looked at separately.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

#include "res/AppStrings.h"

CommandLineInfo CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // The automation switches are also spelt with one dash, as desktop launchers pass them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Declared without a value, so the addresses arrive as positional arguments: "--add u1 u2"
    // puts both u1 and u2 in addUrls.
    const QCommandLineOption add({QStringLiteral("a"), QStringLiteral("add")}, QString());
    const QCommandLineOption embedding(QStringLiteral("embedding"), QString());
    const QCommandLineOption automation(QStringLiteral("automation"), QString());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption browsers(QStringLiteral("install-browser-integration"), QString());
    parser.addOptions({add, embedding, automation, help, version, browsers});

    CommandLineInfo info;
    // Unlike process(), parse() does not end the program on an unknown option.
    if (!parser.parse(arguments)) info.error = parser.errorText();
    info.embedding = parser.isSet(embedding);
    info.automation = parser.isSet(automation);
    info.showHelp = parser.isSet(help);
    info.showVersion = parser.isSet(version);
    info.installBrowserIntegration = parser.isSet(browsers);
    const QStringList positional = parser.positionalArguments();
    // The parser's own message is kept; the checks below would overwrite it.
    if (!info.error.isEmpty()) return info;
    if (parser.isSet(add)) {
        info.addUrls = positional;
        if (positional.isEmpty()) info.error = Strings::szAddNeedsAddress;
        // The automation service opens no queue until a client asks for one.
        else if (CommandLine::isServerOnly(info))
            info.error = Strings::szAddWithoutQueue;
    } else if (positional.size() > 1) {
        info.error = Strings::szOneQueueFile;
    } else if (!positional.isEmpty()) {
        info.queueFile = positional.first();
    }
    return info;
}

QString CommandLine::helpText(const QString& programName) {
    return Strings::szHelpText.arg(programName);
}

QString CommandLine::versionText() {
    // FERRY_VERSION has to be a string literal, since QStringLiteral accepts nothing else.
    return Strings::szAppTitle + QStringLiteral(" ") + QStringLiteral(FERRY_VERSION);
}
