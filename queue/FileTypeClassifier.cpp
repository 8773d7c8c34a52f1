#include "queue/FileTypeClassifier.h"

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

// The lower-case copy of an ASCII name, in `buffer`; false for a name with any other character
// or longer than the buffer.
template <size_t N>
bool lowerAscii(QStringView name, std::array<char16_t, N>& buffer) {
    if (size_t(name.size()) > N) return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80) return false;
        buffer[size_t(i)] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return true;
}

}  // namespace

// A short ASCII name is lowered on the stack; any other name as Unicode lowers it.
int FileTypeClassifier::classify(const QString& url) {
    const QStringView segment = UrlText::lastPathSegment(url);
    std::array<char16_t, 256> buffer;
    QString lowered;
    QStringView name(buffer.data(), segment.size());
    if (!lowerAscii(segment, buffer)) {
        lowered = segment.toString().toLower();
        name = lowered;
    }
    for (const TypeGroup& group : kFileTypeWords) {
        for (const char* word : group.words) {
            if (name.contains(QLatin1StringView(word))) return group.typeClass;
        }
    }
    return 0;
}
