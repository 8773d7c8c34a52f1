#include "engine/LocalFileNamer.h"

#include "res/EnginePartsStrings.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {

// An extension longer than this is part of the name, not kept when cutting.
constexpr qsizetype kLongestExtension = 16;

qsizetype utf8Size(QStringView text) { return text.toUtf8().size(); }

// Characters that would make a name hard to read or misleading: controls, line and paragraph
// separators and the marks that reverse the writing direction.
bool unsafe(QChar c) {
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || c == u'/' ||
           c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph ||
           (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// Percent escapes decoded when the bytes they give are UTF-8; otherwise the text as it came.
QString decoded(const QString& segment) {
    const QByteArray bytes = QByteArray::fromPercentEncoding(segment.toUtf8());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? segment : text;
}

// Drops whole characters from the end of text until it fits into maxBytes of UTF-8.
QString cutToBytes(QString text, qsizetype maxBytes) {
    while (!text.isEmpty() && utf8Size(text) > maxBytes) {
        text.chop(1);
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
    }
    return text;
}

// The name with unsafe characters replaced, leading dots and surrounding blanks removed.
QString stripped(const QString& name) {
    QString clean = name;
    for (QChar& c : clean)
        if (unsafe(c)) c = u'_';
    clean = clean.trimmed();
    qsizetype dots = 0;
    while (dots < clean.size() && clean.at(dots) == u'.') ++dots;
    return clean.mid(dots).trimmed();
}

}  // namespace

QString LocalFileNamer::fileNameFromUrl(const QString& object, const QString& host, int maxBytes) {
    QString path = object.left(object.indexOf(u'?'));
    path = path.left(path.indexOf(u'#'));
    const QString segment = path.mid(path.lastIndexOf(u'/') + 1);
    if (segment.isEmpty()) return fitName(cleanName(host + Strings::szIndexNameSuffix), maxBytes);
    return fitName(cleanName(decoded(segment)), maxBytes);
}

QString LocalFileNamer::suggestedName(const QString& name, int maxBytes) {
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QString clean = stripped(name.mid(cut + 1));
    return clean.isEmpty() ? QString() : fitName(clean, maxBytes);
}

QString LocalFileNamer::cleanName(const QString& name) {
    const QString clean = stripped(name);
    return clean.isEmpty() ? Strings::szFallbackName : clean;
}

QString LocalFileNamer::fitName(const QString& name, int maxBytes) {
    if (utf8Size(name) <= maxBytes) return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const bool keepExtension = dot > 0 && name.size() - dot <= kLongestExtension;
    const QString extension = keepExtension ? name.mid(dot) : QString();
    const QString stem = keepExtension ? name.left(dot) : name;
    return cutToBytes(stem, maxBytes - utf8Size(extension)) + extension;
}

QString LocalFileNamer::numberedName(int counter, const QString& name, int maxBytes) {
    return fitName(Strings::szNumberPrefixFormat.arg(counter) + name, maxBytes);
}
