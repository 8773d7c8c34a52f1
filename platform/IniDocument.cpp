/*
 * Parses INI text into ordered sections and entries and writes them out again. parse() passes each
 * entry to setValue(), which finds or creates the section; the hashes map names to list positions,
 * which stay right because items are only appended or overwritten, never removed. encodeValue()
 * and decodeValue() are a pair, so needsQuotes() has to cover whatever the decoder would strip or
 * unescape. Comment lines are not stored, so parsing a text and writing it back drops them.
 */
#include "platform/IniDocument.h"

#include <QStringList>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

// Characters that an unquoted value cannot hold unchanged.
bool needsQuotes(const QString& value) {
    // An empty value is written as nothing after the equals sign; returning here also keeps
    // front() and back() off an empty string.
    if (value.isEmpty()) return false;
    // A leading '@' is quoted because the decoder drops one of two leading '@' characters.
    if (isBlank(value.front()) || isBlank(value.back()) || value.front() == u'@') return true;
    for (const QChar c : value)
        if (isControl(c) || c == u'"' || c == u'\\' || c == u';' || c == u',' || c == u'#')
            return true;
    return false;
}

int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// The character an escape stands for; i is on the character after the backslash and is left
// on the escape's last character.
QChar unescape(QStringView raw, qsizetype& i) {
    const QChar c = raw[i];
    switch (c.unicode()) {
        case 'n':
            return u'\n';
        case 't':
            return u'\t';
        case 'r':
            return u'\r';
        case 'a':
            return u'\a';
        case 'b':
            return u'\b';
        case 'f':
            return u'\f';
        case 'v':
            return u'\v';
        case '0':
            return QChar(0);
        case 'x': {
            char16_t code = 0;
            int digits = 0;
            // Looks one character ahead so that i stops on the last digit taken. Four digits at
            // most keep the code within 16 bits.
            while (digits < 4 && i + 1 < raw.size() && hexDigit(raw[i + 1]) >= 0) {
                code = char16_t(code * 16 + hexDigit(raw[++i]));
                ++digits;
            }
            return digits ? QChar(code) : u'x';
        }
        // Serves the escaped quote and backslash, and unknown escapes, which lose only their
        // backslash: \q reads as q.
        default:
            return c;
    }
}

}  // namespace

QString IniDocument::encodeValue(const QString& value) {
    if (!needsQuotes(value)) return value;
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (isControl(c)) {
            // Padded to four digits because the decoder takes up to four: character 1 before an A
            // becomes \x0001A, whereas \x1A would read back as character 26.
            out += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + u'"';
}

// Quotes may open and close anywhere in the value, and `kept` marks how much of the output the
// final trim must leave alone. For "a " b followed by two blanks, the quoted part sets kept to 2,
// the output grows to 6 characters, and the trim cuts it back to 4.
QString IniDocument::decodeValue(QStringView raw) {
    qsizetype i = 0;
    while (i < raw.size() && isBlank(raw[i])) ++i;
    if (raw.sliced(i).startsWith(u"@@")) ++i;
    QString out;
    qsizetype kept = 0;  // quoted and escaped characters are never trimmed
    bool quoted = false;
    for (; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'"') {
            quoted = !quoted;
            kept = out.size();
        } else if (c == u'\\') {
            // A lone backslash at the end has nothing to escape and is dropped.
            if (i + 1 >= raw.size()) break;
            ++i;
            out += unescape(raw, i);
            kept = out.size();
        } else {
            out += c;
            if (quoted) kept = out.size();
        }
    }
    while (out.size() > kept && isBlank(out.back())) out.chop(1);
    return out;
}

IniDocument IniDocument::parse(const QString& text) {
    IniDocument doc;
    QString current;
    QStringView body(text);
    // A byte order mark left in place would hide a '[' or a comment sign at the start of the first
    // line.
    if (body.startsWith(QChar(0xfeff))) body = body.sliced(1);
    for (QStringView line : body.split(u'\n')) {
        // Trimming also removes the carriage return of a CRLF line end.
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#') continue;
        if (line.front() == u'[' && line.back() == u']') {
            current = line.sliced(1, line.size() - 2).trimmed().toString();
            // Registers the section even if no entry follows; a repeated header continues the
            // earlier section.
            doc.section(current);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without an equals sign or without a name. The first equals sign splits the
        // line, so a=b=c gives a the value b=c.
        if (equals <= 0) continue;
        doc.setValue(current, line.first(equals).trimmed().toString(),
                     decodeValue(line.sliced(equals + 1)));
    }
    return doc;
}

QString IniDocument::toText() const {
    QString out;
    for (const Section& s : m_sections) {
        if (!out.isEmpty()) out += u'\n';
        // Entries that stood before any header belong to the section with the empty name, which
        // gets no header line.
        if (!s.name.isEmpty()) out += u'[' + s.name + QStringLiteral("]\n");
        for (const Entry& e : s.entries) out += e.name + u'=' + encodeValue(e.value) + u'\n';
    }
    return out;
}

// An absent entry gives nullopt, which callers can tell from an entry with an empty value.
std::optional<QString> IniDocument::value(const QString& section, const QString& entry) const {
    const Section* s = findSection(section);
    if (!s) return std::nullopt;
    const auto at = s->index.constFind(entry);
    if (at == s->index.cend()) return std::nullopt;
    return s->entries[*at].value;
}

void IniDocument::setValue(const QString& section, const QString& entry, const QString& value) {
    Section& s = this->section(section);
    const auto at = s.index.constFind(entry);
    if (at != s.index.cend()) {
        s.entries[*at].value = value;
        return;
    }
    // The size before the append is the position the new entry will have.
    s.index.insert(entry, s.entries.size());
    s.entries.append({entry, value});
}

// The reference holds only until another section is added, which may move the list's items.
IniDocument::Section& IniDocument::section(const QString& name) {
    const auto at = m_index.constFind(name);
    if (at != m_index.cend()) return m_sections[*at];
    m_index.insert(name, m_sections.size());
    m_sections.append({name, {}, {}});
    return m_sections.back();
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const {
    const auto at = m_index.constFind(name);
    return at == m_index.cend() ? nullptr : &m_sections[*at];
}
