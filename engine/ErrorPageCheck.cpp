#include "engine/ErrorPageCheck.h"

#include "platform/ServerText.h"
#include "res/EnginePartsStrings.h"

#include <QByteArray>
#include <QByteArrayView>

// Texts of the default error pages of nginx and Apache, and of overload pages.
const std::array<const char*, 4> ErrorPageCheck::RetryMarkers = {
    "service temporarily unavailable",  // nginx 503
    "service unavailable",              // Apache 503, proxies and load balancers
    "too many requests",                // 429 pages of nginx and Apache
    "too busy",                         // "server too busy", "server is too busy"
};

const std::array<const char*, 8> ErrorPageCheck::FatalMarkers = {
    "404 not found",                 // nginx and Apache
    "was not found on this server",  // Apache
    "403 forbidden",                 // nginx and Apache
    "401 authorization required",    // nginx
    "401 unauthorized",              // Apache
    "400 bad request",               // nginx and Apache
    "410 gone",                      // Apache
    "500 internal server error",     // nginx and Apache
};

namespace {
QByteArrayView untilZero(const char* block, qint64 size) {
    if (!block || size <= 0) return {};
    const QByteArrayView bytes(block, size);
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.first(zero);
}

// The page as the user may see it: an HTML page by its readable text, anything else as plain.
QString shownText(const QString& contentType, QByteArrayView page) {
    const QString text = QString::fromUtf8(page);
    if (contentType == u"text/html" || ServerText::looksLikeHtml(text))
        return ServerText::fromHtml(text, ServerText::kPageChars);
    return ServerText::plain(text, ServerText::kPageChars);
}

template <std::size_t N>
bool containsAny(const QByteArray& lower, const std::array<const char*, N>& markers) {
    for (const char* marker : markers)
        if (lower.contains(marker)) return true;
    return false;
}
}  // namespace

ErrorPageCheck::Kind ErrorPageCheck::kindOfStatus(int status) {
    if (status < 400) return Kind::Clean;
    switch (status) {
        case 408:
        case 429:
        case 500:
        case 502:
        case 503:
        case 504:
            return Kind::Retry;
        default:
            return Kind::Fatal;
    }
}

QString ErrorPageCheck::pageText(const char* block, qint64 size) {
    return QString::fromUtf8(untilZero(block, size));
}

bool ErrorPageCheck::markersApplyTo(const QString& contentType) {
    return contentType.isEmpty() || contentType == u"text/html";
}

ErrorPageCheck::Verdict ErrorPageCheck::check(int status, const QString& contentType,
                                              const char* block, qint64 size) {
    const QByteArrayView page = untilZero(block, size);
    if (const Kind byStatus = kindOfStatus(status); byStatus != Kind::Clean) {
        QString message = Strings::szHttpStatusFormat.arg(status);
        const QString text = shownText(contentType, page);
        if (!text.isEmpty()) message += QStringLiteral("\n\n") + text;
        return {byStatus, message};
    }
    if (!markersApplyTo(contentType)) return {};
    const QByteArray lower = page.toByteArray().toLower();
    if (containsAny(lower, RetryMarkers)) return {Kind::Retry, shownText(contentType, page)};
    if (containsAny(lower, FatalMarkers)) return {Kind::Fatal, shownText(contentType, page)};
    return {};
}
