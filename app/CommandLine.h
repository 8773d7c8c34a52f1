#pragma once

#include <QString>
#include <QStringList>

// What the user asked for on the command line.
struct CommandLineInfo {
    QString queueFile;       // the queue file to restore and download at start-up, may be empty
    bool embedding = false;  // started by the desktop or a client as an automation server
    bool automation = false;
    QStringList addUrls;  // --add: addresses to hand to a running Ferry (or to queue on start)
    bool installBrowserIntegration = false;  // write the browsers' host manifests for this user
    bool showHelp = false;
    bool showVersion = false;
    QString error;  // not empty when the arguments could not be understood
};

class CommandLine {
public:
    // `arguments` includes the program name first, as QCoreApplication::arguments() gives it.
    static CommandLineInfo parse(const QStringList& arguments);
    // True when Ferry runs only as an automation server, without a window of its own.
    static bool isServerOnly(const CommandLineInfo& info) {
        return info.embedding || info.automation;
    }
    static QString helpText(const QString& programName);
    static QString versionText();
};
