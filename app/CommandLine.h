#pragma once

#include <QString>
#include <QStringList>

// What the user asked for on the command line.
struct CommandLineInfo {
    QString queueFile;  // the queue file to restore and download at start-up, may be empty
    bool showHelp = false;
    bool showVersion = false;
    QString error;  // not empty when the arguments could not be understood
};

class CommandLine {
public:
    // `arguments` includes the program name first, as QCoreApplication::arguments() gives it.
    static CommandLineInfo parse(const QStringList& arguments);
    static QString helpText(const QString& programName);
    static QString versionText();
};
