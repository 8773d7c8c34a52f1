#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) into an ordinary call
// on the event loop, so that Ferry quits the way the Quit command does. The handler only writes
// the signal's number into a pipe (the one thing a handler may safely do); the event loop reads
// it and makes the call. One instance at a time; its end restores the default handling.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    // `onSignal` runs on this object's thread once per signal received.
    explicit QuitSignals(std::function<void(int signalNumber)> onSignal, QObject* parent = nullptr);
    ~QuitSignals() override;

    // False when the pipe or a handler could not be set up; the signals then end the program
    // as they do by default.
    bool isActive() const { return m_notifier != nullptr; }

private:
    void readSignals();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
