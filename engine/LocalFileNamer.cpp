#include "engine/LocalFileNamer.h"

#include "queue/UrlText.h"
#include "res/EnginePartsStrings.h"

#include <QDir>
#include <QFileInfo>

QString LocalFileNamer::fileNameFromObject(const QString& object) {
    return UrlText::lastPathSegment(object);
}

QString LocalFileNamer::nameForAttempt(int policy, const QString& directory,
                                       const QString& fileName) {
    if (policy != NewName) return fileName;
    QString name = fileName;
    for (int counter = 1; !isFree(QDir(directory).filePath(name)); ++counter)
        name = Strings::szNumberPrefixFormat.arg(counter) + fileName;
    return name;
}

bool LocalFileNamer::isFree(const QString& path) {
    const QFileInfo info(path);
    return !info.isFile() || info.size() == 0;
}

QString LocalFileNamer::localPath(const QString& directory, const QString& fileName,
                                  QString* whyNot) {
    auto refuse = [whyNot](const QString& reason) {
        if (whyNot) *whyNot = reason;
        return QString();
    };
    if (directory.isEmpty()) return refuse(Strings::szNoDownloadDir);
    if (fileName.isEmpty()) return refuse(Strings::szNoFileName);
    const bool unusable = fileName == u"." || fileName == u".." || fileName.contains(u'/') ||
                          fileName.contains(QChar(0));
    if (unusable) return refuse(Strings::szUnusableFileName.arg(fileName));

    const QString path = directory.endsWith(u'/') ? directory + fileName : directory + u'/' + fileName;
    // The name alone decides where the file goes; this is the last guard that it stays inside.
    const QString parent = QFileInfo(path).absolutePath();
    if (QDir::cleanPath(parent) != QDir::cleanPath(QFileInfo(directory + u'/').absolutePath()))
        return refuse(Strings::szUnusableFileName.arg(fileName));
    return path;
}
