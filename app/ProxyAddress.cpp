#include "app/ProxyAddress.h"

#include "app/LeadingNumber.h"

namespace {

const QString kSchemeEnd = QStringLiteral("://");

// Where the host begins: after "scheme://" when the text starts with a scheme.
qsizetype hostStart(QStringView text) {
    const qsizetype end = text.indexOf(kSchemeEnd);
    if (end <= 0) return 0;
    for (const QChar c : text.first(end))
        if (!c.isLetterOrNumber() && c != u'+' && c != u'-' && c != u'.') return 0;
    return end + kSchemeEnd.size();
}

// The separator before the port, or -1: after the closing bracket of an IPv6 address, else
// the first colon of the host.
qsizetype portSeparator(QStringView text) {
    const qsizetype start = hostStart(text);
    if (start < text.size() && text[start] == u'[') {
        const qsizetype close = text.indexOf(u']', start);
        if (close < 0) return -1;
        return close + 1 < text.size() && text[close + 1] == u':' ? close + 1 : -1;
    }
    return text.indexOf(u':', start);
}

}  // namespace

bool ProxyAddress::keepsScheme(QStringView scheme) {
    for (const char* kept : {"socks4", "socks4a", "socks5", "socks5h", "https"})
        if (scheme.compare(QLatin1String(kept), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ProxyAddress::split(QStringView text, QString& host, int& port) {
    const qsizetype separator = portSeparator(text);
    if (separator < 0) {
        host = text.toString();
        port = 0;
        return;
    }
    host = text.left(separator).toString();
    port = leadingNumber(text.sliced(separator + 1));
}

QString ProxyAddress::compose(const QString& host, int port) {
    const QString trimmed = host.trimmed();
    const qsizetype start = hostStart(trimmed);
    QString name = trimmed;
    // A bare IPv6 address has more than one colon; libcurl wants it in brackets.
    const QStringView bare = QStringView(trimmed).sliced(start);
    if (bare.count(u':') > 1 && !bare.startsWith(u'['))
        name = trimmed.left(start) + u'[' + bare.toString() + u']';
    // A host typed with its own port keeps it.
    if (port > 0 && portSeparator(name) < 0) name += u':' + QString::number(port);
    return name;
}
