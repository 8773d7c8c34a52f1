/*
 * Answers the browser's messages one at a time, turning each frame read from the channel into one
 * reply. NativeHost::serve owns the loop and the exit code, while answer takes a body through the
 * caller check, the parse and, for an add, the calls to Ferry. Refusals become error replies and
 * the loop goes on; a closed or broken pipe ends it.
 */
#include "host/NativeHost.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "host/FerryClient.h"
#include "host/HostRequest.h"
#include "host/NativeMessageChannel.h"

namespace {

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

NativeHost::NativeHost(NativeMessageChannel& channel, FerryClient& ferry, bool callerAllowed)
    : m_channel(channel), m_ferry(ferry), m_callerAllowed(callerAllowed) {}

QByteArray NativeHost::error(const QString& text) {
    return compact(
        {{QStringLiteral("type"), QStringLiteral("error")}, {QStringLiteral("error"), text}});
}

QByteArray NativeHost::answer(const QByteArray& body) {
    // Comes before the parse, so a caller that is not allowed gets this same reply even to a ping.
    if (!m_callerAllowed)
        return error(QStringLiteral("Ferry's host serves only Ferry's own browser extension."));
    HostRequest request;
    QString problem;
    if (!HostRequest::parse(body, request, problem)) return error(problem);
    // A ping is answered without looking for Ferry or starting it.
    if (request.type == HostRequest::Type::Ping)
        return compact({{QStringLiteral("type"), QStringLiteral("pong")},
                        {QStringLiteral("version"), QStringLiteral(FERRY_VERSION)}});
    // The order matters: add runs only once ensureRunning has succeeded, and `problem` holds the
    // cause from whichever of the two failed.
    if (!m_ferry.ensureRunning(problem) ||
        !m_ferry.add(request.urls, request.comment, request.start, problem))
        return error(problem);
    return compact({{QStringLiteral("type"), QStringLiteral("added")},
                    {QStringLiteral("count"), int(request.urls.size())},
                    {QStringLiteral("started"), request.start}});
}

int NativeHost::serve() {
    for (;;) {
        const NativeMessageChannel::Frame frame = m_channel.read();
        QByteArray reply;
        switch (frame.status) {
            case NativeMessageChannel::Status::Closed:
                return 0;
            case NativeMessageChannel::Status::Broken:
                return 1;
            // The channel has already skipped the long body, so the next read starts at a new
            // message.
            case NativeMessageChannel::Status::TooLong:
                reply = error(
                    QStringLiteral("The message of %1 bytes is longer than the %2 bytes allowed.")
                        .arg(frame.length)
                        .arg(NativeMessageChannel::kMaxMessage));
                break;
            case NativeMessageChannel::Status::Message:
                reply = answer(frame.body);
                break;
        }
        if (!m_channel.write(reply)) return 1;
    }
}
