#include "host/HostRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "platform/ParseUrl.h"
#include "queue/IntakeCheck.h"
#include "res/AppStrings.h"

namespace {

// Quoted input in a message stays short however long the input was.
QString quoted(const QString& text) {
    // Text of exactly 200 units is quoted whole; at 201 the first 200 are followed by three dots.
    constexpr qsizetype kShown = 200;
    return QLatin1Char('"') +
           (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text) +
           QLatin1Char('"');
}

// A missing or null field succeeds and leaves `value` as it was, so the caller's initial value is
// the default.
bool optionalText(const QJsonObject& object, const QString& key, QString& value, QString& error) {
    const QJsonValue field = object.value(key);
    if (field.isUndefined() || field.isNull()) return true;
    if (!field.isString()) {
        error = QStringLiteral("\"%1\" must be a string.").arg(key);
        return false;
    }
    value = field.toString();
    return true;
}

bool readUrls(const QJsonObject& object, QStringList& urls, QString& error) {
    const QJsonValue field = object.value(QStringLiteral("urls"));
    if (!field.isArray() || field.toArray().isEmpty()) {
        error = QStringLiteral("\"urls\" must be a list of at least one address.");
        return false;
    }
    for (const QJsonValue entry : field.toArray()) {
        if (!entry.isString()) {
            error = Strings::szHandOverRefused.arg(QStringLiteral("(not a string)"));
            return false;
        }
        urls << entry.toString();
    }
    return true;
}

// The rule that Ferry applies to every handed-in address, applied to the whole batch first, so
// that an add is taken whole or not at all.
bool checkUrls(QStringList& urls, const QString& comment, QString& error) {
    for (QString& url : urls) {
        // The intake's own check first: it trims and encodes spaces before the parse.
        error = IntakeCheck::refusal(url, comment);
        if (!error.isEmpty()) return false;
        ParsedUrl parsed;
        if (!ParseUrl(url, parsed)) {
            error = Strings::szHandOverRefused.arg(quoted(url));
            return false;
        }
        error = IntakeCheck::handOverRefusal(url, comment);
        if (!error.isEmpty()) return false;
    }
    return true;
}

bool readAdd(const QJsonObject& object, HostRequest& request, QString& error) {
    QString referrer;
    if (!readUrls(object, request.urls, error) ||
        !optionalText(object, QStringLiteral("comment"), request.comment, error) ||
        !optionalText(object, QStringLiteral("referrer"), referrer, error))
        return false;
    // An empty comment falls back to the referrer just as a missing one does. This comes before
    // checkUrls because the refusal test takes the comment too.
    if (request.comment.isEmpty()) request.comment = referrer;
    if (!checkUrls(request.urls, request.comment, error)) return false;
    const QJsonValue start = object.value(QStringLiteral("start"));
    // Unlike the text fields, a null here is refused; only a missing field falls through to the
    // default of false below.
    if (!start.isUndefined() && !start.isBool()) {
        error = QStringLiteral("\"start\" must be true or false.");
        return false;
    }
    request.start = start.toBool(false);
    return true;
}

}  // namespace

bool HostRequest::parse(const QByteArray& json, HostRequest& request, QString& error) {
    request = HostRequest();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("The message is not valid JSON: %1 at byte %2.")
                    .arg(parseError.errorString())
                    .arg(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        error = QStringLiteral("The message is not a JSON object.");
        return false;
    }
    const QJsonObject object = document.object();
    // A missing or non-string type reads as an empty string and ends in the unknown-type error.
    const QString type = object.value(QStringLiteral("type")).toString();
    if (type == QLatin1StringView("ping")) {
        request.type = Type::Ping;
        return true;
    }
    if (type == QLatin1StringView("add")) {
        request.type = Type::Add;
        return readAdd(object, request, error);
    }
    error = QStringLiteral("Unknown message type %1.").arg(quoted(type));
    return false;
}
