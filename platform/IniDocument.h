#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The text of an INI file as sections of named entries, in file order. Every value written
// reads back unchanged: a value that the INI syntax would cut or trim is written in double
// quotes with backslash escapes (any Unicode white space at either end, control characters,
// halves of surrogate pairs); names that a line cannot hold are refused by the profile
// (canHoldSection, canHoldEntry). Reading takes what earlier versions and hand edits wrote: a
// line that starts with ';' or '#' is a comment, an unquoted value runs to the end of its line
// (commas, semicolons and '#' included) without its surrounding blanks, quoted parts keep
// their blanks, backslash escapes are decoded, a leading "@@" stands for "@", and the last of
// two equal entries wins.
class IniDocument {
public:
    static IniDocument parse(const QString& text);
    QString toText() const;

    std::optional<QString> value(const QString& section, const QString& entry) const;
    void setValue(const QString& section, const QString& entry, const QString& value);

    // Whether a section's or an entry's name reads back as written (an entry's name is not
    // empty and has no '=', no line breaks anywhere, no white space at its ends, no comment
    // mark first). Values need no such check: every value reads back.
    static bool canHoldSection(const QString& name);
    static bool canHoldEntry(const QString& name);
    // The same sections holding the same entries in the same order (sections in any order).
    bool operator==(const IniDocument& other) const;

    // One value as it is written after "entry=", and back.
    static QString encodeValue(const QString& value);
    static QString decodeValue(QStringView raw);

private:
    struct Entry {
        QString name;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> index;  // entry name -> position, so a long file reads fast
    };

    Section& section(const QString& name);
    const Section* findSection(const QString& name) const;

    QList<Section> m_sections;
    QHash<QString, qsizetype> m_index;  // section name -> position
};
