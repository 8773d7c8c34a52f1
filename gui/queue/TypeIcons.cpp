/*
 * Picks an icon by class number from a fixed table, preferring the desktop theme and falling back
 * to images built into the program.
 */
#include "gui/queue/TypeIcons.h"

#include "queue/FileTypeClassifier.h"

namespace {

struct TypeIconNames {
    const char* theme;
    const char* bundled;
};

// The position in the table is the class number, so the order must follow the classifier's
// numbering.
const TypeIconNames kIconNames[FileTypeClassifier::kClassCount] = {
    {"text-html", "type-web"},
    {"package-x-generic", "type-package"},
    {"application-x-archive", "type-archive"},
    {"image-x-generic", "type-image"},
    {"audio-x-generic", "type-audio"},
    {"video-x-generic", "type-video"},
    {"x-office-document", "type-document"},
    {"media-optical", "type-disc"},
};

QIcon bundledIcon(const char* name) {
    QIcon icon;
    for (int size : {16, 32})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1StringView(name)).arg(size));
    return icon;
}

}  // namespace

QIcon TypeIcons::icon(int typeClass) {
    // A number outside the table gets the first entry's icon instead of reading past the array.
    if (typeClass < 0 || typeClass >= FileTypeClassifier::kClassCount) typeClass = 0;
    const TypeIconNames& names = kIconNames[typeClass];
    return QIcon::fromTheme(QLatin1StringView(names.theme), bundledIcon(names.bundled));
}
