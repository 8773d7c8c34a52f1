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

}  // namespace

int FileTypeClassifier::classify(const QString& url) {
    const QString name = UrlText::lastPathSegment(url).toLower();
    for (const TypeGroup& group : kFileTypeWords) {
        for (const char* word : group.words) {
            if (name.contains(QLatin1StringView(word))) return group.typeClass;
        }
    }
    return 0;
}
