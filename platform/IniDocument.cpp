#include "platform/IniDocument.h"

#include <QStringList>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }

// A half of a surrogate pair without its other half, which UTF-8 cannot carry.
bool isLoneSurrogate(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

bool hasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isLoneSurrogate(text, i)) return true;
    return false;
}

// Characters that an unquoted value cannot hold unchanged. Reading trims every Unicode space
// at the ends of a line, so any of them there needs the quotes; so does a final ']', which
// would make "[name=value]" a section's header.
bool needsQuotes(const QString& value) {
    if (value.isEmpty()) return false;
    if (value.front().isSpace() || value.back().isSpace() || value.front() == u'@' ||
        value.back() == u']')
        return true;
    for (const QChar c : value)
        if (isControl(c) || c == u'"' || c == u'\\' || c == u';' || c == u',' || c == u'#' ||
            c.isSurrogate())
            return true;
    return false;
}

// A name that a line of the file holds as it is: no line break, nothing the reading trims.
bool holdsName(const QString& name) {
    if (name.isEmpty()) return true;
    return !name.contains(u'\n') && !name.front().isSpace() && !name.back().isSpace() &&
           !hasLoneSurrogate(name);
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
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (isControl(c) || isLoneSurrogate(value, i)) {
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
    if (body.startsWith(QChar(0xfeff))) body = body.sliced(1);
    for (QStringView line : body.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#') continue;
        if (line.front() == u'[' && line.back() == u']') {
            current = line.sliced(1, line.size() - 2).trimmed().toString();
            // "[]" names the section at the top, which exists only with entries.
            if (!current.isEmpty()) doc.section(current);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        doc.setValue(current, line.first(equals).trimmed().toString(),
                     decodeValue(line.sliced(equals + 1)));
    }
    return doc;
}

bool IniDocument::canHoldSection(const QString& name) { return holdsName(name); }

bool IniDocument::canHoldEntry(const QString& name) {
    return !name.isEmpty() && holdsName(name) && !name.contains(u'=') && name.front() != u';' &&
           name.front() != u'#';
}

// The section without a name comes first, where no header stands before its entries.
QString IniDocument::toText() const {
    QString out;
    const auto write = [&out](const Section& s) {
        if (!out.isEmpty()) out += u'\n';
        if (!s.name.isEmpty()) out += u'[' + s.name + QStringLiteral("]\n");
        for (const Entry& e : s.entries) out += e.name + u'=' + encodeValue(e.value) + u'\n';
    };
    if (const Section* top = findSection(QString())) write(*top);
    for (const Section& s : m_sections)
        if (!s.name.isEmpty()) write(s);
    // Reading drops one byte order mark at the start; a name that begins with one keeps it.
    if (out.startsWith(QChar(0xfeff))) out.prepend(QChar(0xfeff));
    return out;
}

bool IniDocument::operator==(const IniDocument& other) const {
    if (m_sections.size() != other.m_sections.size()) return false;
    for (const Section& s : m_sections) {
        const Section* o = other.findSection(s.name);
        if (!o || o->entries.size() != s.entries.size()) return false;
        for (qsizetype i = 0; i < s.entries.size(); ++i)
            if (o->entries[i].name != s.entries[i].name ||
                o->entries[i].value != s.entries[i].value)
                return false;
    }
    return true;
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
