/*
 * Splits an address into service, server, object and port with the help of QUrl. ParseUrl() trims
 * the text and refuses control characters before parsing. It then looks the scheme up in a small
 * table that supplies the service and default port.
 */
#include "platform/ParseUrl.h"

#include <QUrl>

namespace {

struct SchemeInfo {
    const char* scheme;
    int service;
    int defaultPort;
};

constexpr SchemeInfo kSchemes[] = {
    {"ftp", ParsedUrl::ServiceFtp, 21},      {"gopher", ParsedUrl::ServiceGopher, 70},
    {"http", ParsedUrl::ServiceHttp, 80},    {"file", ParsedUrl::ServiceFile, 0},
    {"https", ParsedUrl::ServiceHttps, 443},
};

// The comparison is case-sensitive, so the scheme must come in lower case; null means it is not in
// the table.
const SchemeInfo* schemeInfo(const QString& scheme) {
    for (const SchemeInfo& info : kSchemes) {
        if (scheme == QLatin1StringView(info.scheme)) return &info;
    }
    return nullptr;
}

// Of the first 128 characters the controls are 0 to 31 and 127; only the others need the
// character tables.
bool hasControlCharacter(const QString& text) {
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x80 ? code < 0x20 || code == 0x7F : c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

}  // namespace

bool ParseUrl(const QString& text, ParsedUrl& parsed) {
    parsed = ParsedUrl();
    const QString trimmed = text.trimmed();
    // A line break or tab inside is two texts run together, never one address.
    if (hasControlCharacter(trimmed)) return false;
    const QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty()) return false;

    const SchemeInfo* info = schemeInfo(scheme);
    parsed.service = info ? info->service : ParsedUrl::ServiceOther;
    if (!url.isValid() || url.host().isEmpty()) return false;

    parsed.server = url.host(QUrl::FullyEncoded);
    parsed.object = url.path(QUrl::FullyEncoded);
    if (parsed.object.isEmpty()) parsed.object = QStringLiteral("/");
    if (url.hasQuery()) parsed.object += u'?' + url.query(QUrl::FullyEncoded);
    parsed.port = url.port(info ? info->defaultPort : 0);
    return true;
}
