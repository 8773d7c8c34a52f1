/*
 * Splits a Content-Disposition value into name and value pairs, then picks the file name from them
 * in header order. The first filename* that decodes to a non-empty text wins at once, even after a
 * plain filename, which is kept only as the fallback. The name is returned as sent, path
 * separators included.
 */
#include "engine/ContentDisposition.h"

#include <QList>
#include <QStringDecoder>

namespace {

struct Parameter {
    QByteArray name;   // in lower case
    QByteArray value;  // quoted strings unquoted
};

// Reads a quoted string starting after its opening quote; `at` ends after the closing one.
QByteArray quoted(const QByteArray& text, qsizetype& at) {
    QByteArray value;
    for (; at < text.size(); ++at) {
        const char c = text.at(at);
        if (c == '"') {
            ++at;
            break;
        }
        // A backslash makes the next byte literal, so a\"b reads as a"b and the escaped quote does
        // not end the string; a lone trailing backslash is kept.
        if (c == '\\' && at + 1 < text.size()) ++at;
        value += text.at(at);
    }
    return value;
}

// The parameters after the disposition type, separated by ";", quotes respected.
QList<Parameter> parameters(const QByteArray& header) {
    QList<Parameter> result;
    qsizetype at = header.indexOf(';');
    while (at >= 0 && at < header.size()) {
        ++at;
        const qsizetype equals = header.indexOf('=', at);
        if (equals < 0) break;
        Parameter parameter{header.mid(at, equals - at).trimmed().toLower(), {}};
        at = equals + 1;
        while (at < header.size() && header.at(at) == ' ') ++at;
        if (at < header.size() && header.at(at) == '"') {
            ++at;
            parameter.value = quoted(header, at);
            // Text between the closing quote and the next ";" is dropped; -1 ends the loop.
            at = header.indexOf(';', at);
        } else {
            const qsizetype end = header.indexOf(';', at);
            parameter.value = header.mid(at, end < 0 ? -1 : end - at).trimmed();
            at = end;
        }
        result << parameter;
    }
    return result;
}

// UTF-8 when the bytes are UTF-8, else ISO-8859-1 (what older servers send).
QString bytesAsText(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held for
    // more input, so a final lone byte E9 falls back to Latin-1 "é".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

}  // namespace

QString ContentDisposition::fileName(const QByteArray& header) {
    QString plain;
    for (const Parameter& parameter : parameters(header)) {
        if (parameter.name == "filename*") {
            QString extended = extendedValue(parameter.value);
            if (!extended.isEmpty()) return extended;
        } else if (parameter.name == "filename" && plain.isEmpty()) {
            plain = plainValue(parameter.value);
        }
    }
    return plain;
}

// charset'language'percent-encoded bytes
QString ContentDisposition::extendedValue(const QByteArray& value) {
    // UTF-8'en'na%C3%AFve.txt splits at the two quotes into charset utf-8 and the bytes of
    // "naïve.txt"; the language is ignored.
    const qsizetype first = value.indexOf('\'');
    const qsizetype second = first < 0 ? -1 : value.indexOf('\'', first + 1);
    if (second < 0) return {};
    const QByteArray charset = value.left(first).toLower();
    const QByteArray bytes = QByteArray::fromPercentEncoding(value.mid(second + 1));
    if (charset == "utf-8") {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        // Empty rather than replacement characters, so that fileName() goes on to another
        // parameter.
        return utf8.hasError() ? QString() : text;
    }
    if (charset == "iso-8859-1") return QString::fromLatin1(bytes);
    return {};
}

QString ContentDisposition::plainValue(const QByteArray& value) { return bytesAsText(value); }
