#include "queue/FileTypeClassifier.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "queue/UrlText.h"

namespace {

struct TypeGroup {
    std::initializer_list<const char*> words;
    int typeClass;
};

// Tested in this order; the first group with a word anywhere in the file name decides.
const std::array<TypeGroup, 8> kFileTypeWords = {{
    {{".htm"}, 0},
    {{".deb"}, 1},
    {{".zip", ".tar", ".rar"}, 2},
    {{".png", ".jp", ".gif"}, 3},
    {{".mp3", ".ogg", ".flac"}, 4},
    {{"mp4", ".mkv"}, 5},
    {{".pdf", ".txt", ".doc", ".md"}, 6},
    {{".iso"}, 7},
}};


bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

// A name of plain ASCII is searched in place, ignoring case, which for ASCII is the same as
// searching its lower-case copy; any other name is lowered first, as Unicode lowers it.
int FileTypeClassifier::classify(const QString& url) {
    const QStringView segment = UrlText::lastPathSegment(url);
    const bool ascii = isAscii(segment);
    const QString lowered = ascii ? QString() : segment.toString().toLower();
    const QStringView name = ascii ? segment : QStringView(lowered);
    const Qt::CaseSensitivity sensitivity = ascii ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const TypeGroup& group : kFileTypeWords) {
        for (const char* word : group.words) {
            if (name.contains(QLatin1StringView(word), sensitivity)) return group.typeClass;
        }
    }
    return 0;
}
