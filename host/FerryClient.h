#pragma once

#include <QString>
#include <QStringList>

// The native host's way to the Ferry of the session: finds it on the session bus, starts it
// when none runs, and hands it addresses.
class FerryClient {
public:
    // `ferryProgram` is started, detached, when the bus cannot start Ferry by itself.
    FerryClient(QString ferryProgram, int startTimeoutMs);

    // True once a Ferry serves the queue; starts one through the bus's activation file, else
    // the program, and waits for its name. False, with the cause, when none came up.
    bool ensureRunning(QString& error);
    // Adds the addresses to the end of the queue; with `start`, downloads them at once as
    // the Download command does with chosen rows. False, with Ferry's reason, when refused.
    bool add(const QStringList& urls, const QString& comment, bool start, QString& error);

private:
    bool isRunning() const;
    bool waitForName();
    bool addOneByOne(const QStringList& urls, const QString& comment, QString& error);
    bool call(const QString& method, const QVariantList& arguments, QString& error,
              QString* errorName = nullptr);

    QString m_ferryProgram;
    int m_startTimeoutMs;
};
