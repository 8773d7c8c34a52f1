#pragma once

#include <QByteArray>
#include <QString>

class FerryClient;
class NativeMessageChannel;

// The native-messaging host's loop: reads one message after another from the browser,
// answers each with one reply, and carries out the adds through Ferry. Bad input gets an
// error reply and the next message is served.
class NativeHost {
public:
    NativeHost(NativeMessageChannel& channel, FerryClient& ferry, bool callerAllowed);

    // Serves until the browser closes the pipe; the exit code (0 when it closed cleanly).
    int serve();
    // The reply to one message body.
    QByteArray answer(const QByteArray& body);

private:
    static QByteArray error(const QString& text);

    NativeMessageChannel& m_channel;
    FerryClient& m_ferry;
    bool m_callerAllowed;
};
