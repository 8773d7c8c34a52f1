#pragma once

#include <QString>

// Picks the type image of a queue row from the file name at the end of its URL.
class FileTypeClassifier {
public:
    static constexpr int kClassCount = 8;

    // 0 web page (also anything unrecognised), 1 software package, 2 archive, 3 image,
    // 4 audio, 5 video, 6 document, 7 disc image.
    static int classify(const QString& url);
};
