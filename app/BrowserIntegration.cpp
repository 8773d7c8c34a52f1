/*
 * Builds the JSON manifest that tells a browser where the native-messaging host is, and installs
 * it for one user. installForUser walks a fixed table of folders, has manifest() build the text
 * for that row's browser and passes it to writeWhole. A row that fails adds a line to the outcome
 * and the walk goes on, so one call can report both written files and errors.
 */
#include "app/BrowserIntegration.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "app/BrowserExtensionIds.h"
#include "res/AppStrings.h"

namespace {

struct ManifestPlace {
    BrowserIntegration::Browser browser;
    bool inConfigHome;  // under the configuration folder, else under the home folder
    const char* folder;
};

// Chromium has two rows because two browsers share its manifest format but look in different
// folders.
constexpr ManifestPlace kPlaces[] = {
    {BrowserIntegration::Browser::Firefox, false, ".mozilla/native-messaging-hosts"},
    {BrowserIntegration::Browser::Chromium, true, "chromium/NativeMessagingHosts"},
    {BrowserIntegration::Browser::Chromium, true, "google-chrome/NativeMessagingHosts"},
};

// Creates missing parent folders first, since opening the file would not. `error` is set only when
// the result is false.
bool writeWhole(const QString& path, const QByteArray& bytes, QString& error) {
    if (!QDir().mkpath(QFileInfo(path).path())) {
        error = Strings::szCannotCreateFolder;
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or an early return leaves an existing manifest as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    error = file.errorString();
    return false;
}

}  // namespace

QString BrowserIntegration::hostName() { return QStringLiteral("org.ferry.ferry"); }

QByteArray BrowserIntegration::manifest(Browser browser, const QString& hostPath) {
    QJsonObject object{
        {QStringLiteral("name"), hostName()},
        {QStringLiteral("description"), QStringLiteral("Ferry download manager")},
        {QStringLiteral("path"), hostPath},
        {QStringLiteral("type"), QStringLiteral("stdio")},
    };
    // The two browser families name the allowed caller under different keys: Firefox takes the
    // bare extension id, Chromium the full origin with scheme and trailing slash.
    if (browser == Browser::Firefox)
        object.insert(QStringLiteral("allowed_extensions"),
                      QJsonArray{BrowserExtensionIds::kGeckoId});
    else
        object.insert(QStringLiteral("allowed_origins"),
                      QJsonArray{BrowserExtensionIds::kChromiumOrigin});
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

BrowserIntegration::Outcome BrowserIntegration::installForUser(const QString& hostPath,
                                                               const QString& home,
                                                               const QString& configHome) {
    Outcome outcome;
    for (const ManifestPlace& place : kPlaces) {
        // With a configHome of /home/u/.config, the second row gives
        // /home/u/.config/chromium/NativeMessagingHosts/org.ferry.ferry.json.
        const QString path = QDir(place.inConfigHome ? configHome : home)
                                 .filePath(QString::fromLatin1(place.folder) + QLatin1Char('/') +
                                           hostName() + QStringLiteral(".json"));
        QString error;
        if (writeWhole(path, manifest(place.browser, hostPath), error))
            outcome.written << path;
        else
            outcome.errors << QStringLiteral("%1: %2").arg(path, error);
    }
    return outcome;
}
