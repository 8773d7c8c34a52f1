/*
 * Checks the files that let a browser start Ferry's native messaging host: the extension's
 * manifest in the source tree and the host manifests written for a user. The installer is driven
 * in process through BrowserIntegration::installForUser and once as the real ferry program, each
 * time into a fresh temporary folder that stands in for the user's home and config folders. What
 * lands on disk is read back as JSON and goes through one shared check. The list of expected paths
 * ties these tests together, since its order gives both the order of the results and which
 * manifest is Firefox's.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "app/BrowserExtensionIds.h"
#include "app/BrowserIntegration.h"
#include "tests/support/FerryProcess.h"

namespace {

// A file that cannot be opened or parsed gives an empty object, so a missing manifest shows up as
// failed comparisons of its fields.
QJsonObject readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject extensionManifest() {
    return readJson(QStringLiteral(FERRY_SOURCE_DIR "/browser/extension/manifest.json"));
}

// The order matters: index 0 has to stay Firefox's, because the loops below pass `i == 0` as the
// `firefox` flag, and index 1 is the one whose folder is blocked in the failure test. Paths are
// relative to the test's temporary folder.
const QStringList kUserManifests{
    QStringLiteral("home/.mozilla/native-messaging-hosts/org.ferry.ferry.json"),
    QStringLiteral("config/chromium/NativeMessagingHosts/org.ferry.ferry.json"),
    QStringLiteral("config/google-chrome/NativeMessagingHosts/org.ferry.ferry.json"),
};

// Checks one host manifest: Ferry's host at `hostPath`, reachable by Ferry's extension only.
void expectHostManifest(const QJsonObject& manifest, const QString& hostPath, bool firefox) {
    EXPECT_EQ(manifest.value(QStringLiteral("name")).toString(), QStringLiteral("org.ferry.ferry"));
    EXPECT_EQ(manifest.value(QStringLiteral("type")).toString(), QStringLiteral("stdio"));
    EXPECT_EQ(manifest.value(QStringLiteral("path")).toString(), hostPath);
    // Firefox names extensions by id under allowed_extensions, Chromium by origin under
    // allowed_origins. Comparing the whole array makes an additional entry fail as well, and the
    // other browser's field has to be absent.
    if (firefox) {
        EXPECT_EQ(manifest.value(QStringLiteral("allowed_extensions")).toArray(),
                  QJsonArray{BrowserExtensionIds::kGeckoId});
        EXPECT_FALSE(manifest.contains(QStringLiteral("allowed_origins")));
    } else {
        EXPECT_EQ(manifest.value(QStringLiteral("allowed_origins")).toArray(),
                  QJsonArray{BrowserExtensionIds::kChromiumOrigin});
        EXPECT_FALSE(manifest.contains(QStringLiteral("allowed_extensions")));
    }
}

}  // namespace

TEST(BrowserExtension, TheManifestsKeyGivesTheIdThatTheHostAllowsAndTheGeckoIdIsTheSame) {
    const QJsonObject manifest = extensionManifest();
    ASSERT_FALSE(manifest.isEmpty());
    EXPECT_EQ(manifest.value(QStringLiteral("manifest_version")).toInt(), 3);
    // Chromium's id: the key's SHA-256, its first 32 hex digits spelt with the letters a to p.
    const QByteArray key =
        QByteArray::fromBase64(manifest.value(QStringLiteral("key")).toString().toLatin1());
    // An absent key would decode to nothing, and the hash of nothing still spells a plausible id,
    // so stop here with the clearer failure.
    ASSERT_FALSE(key.isEmpty());
    QByteArray id = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
    // The digit's value counts on from 'a': '0' becomes 'a', '9' becomes 'j' and 'f' becomes 'p',
    // so "3f" is spelt "dp".
    for (char& digit : id) digit = char('a' + QByteArray(1, digit).toInt(nullptr, 16));
    EXPECT_EQ(QStringLiteral("chrome-extension://%1/").arg(QString::fromLatin1(id)),
              BrowserExtensionIds::kChromiumOrigin);
    EXPECT_EQ(manifest.value(QStringLiteral("browser_specific_settings"))
                  .toObject()
                  .value(QStringLiteral("gecko"))
                  .toObject()
                  .value(QStringLiteral("id"))
                  .toString(),
              BrowserExtensionIds::kGeckoId);
    // Without this permission the browser does not let the extension talk to a native host at all.
    EXPECT_TRUE(manifest.value(QStringLiteral("permissions"))
                    .toArray()
                    .contains(QStringLiteral("nativeMessaging")));
}

TEST(BrowserIntegration, WritesTheUsersManifestsForEachBrowser) {
    QTemporaryDir dir;
    const QString host = QStringLiteral("/opt/ferry/bin/ferry-native-host");
    // Neither folder exists in the new temporary folder, so the call has to create the whole path
    // to each manifest.
    const BrowserIntegration::Outcome outcome = BrowserIntegration::installForUser(
        host, dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("config")));
    EXPECT_TRUE(outcome.errors.isEmpty()) << outcome.errors.join(u'\n').toStdString();
    // An assertion, because the loop indexes `written` by the positions of the expected list.
    ASSERT_EQ(outcome.written.size(), kUserManifests.size());
    for (qsizetype i = 0; i < kUserManifests.size(); ++i) {
        EXPECT_EQ(outcome.written.at(i), dir.filePath(kUserManifests.at(i)));
        expectHostManifest(readJson(outcome.written.at(i)), host, i == 0);
    }
}

TEST(BrowserIntegration, AManifestThatCannotBeWrittenIsNamedAndTheOthersAreWritten) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("config/chromium")));
    // The folder has to come first: opening a QFile for writing creates the file but not the
    // folders above it.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder would go
    blocker.close();
    const BrowserIntegration::Outcome outcome = BrowserIntegration::installForUser(
        QStringLiteral("/h"), dir.filePath(QStringLiteral("home")),
        dir.filePath(QStringLiteral("config")));
    ASSERT_EQ(outcome.errors.size(), 1);
    // The message starts with the full path of the manifest that failed, here index 1, and
    // `written` then holds indexes 0 and 2, still in list order.
    EXPECT_TRUE(outcome.errors.at(0).startsWith(dir.filePath(kUserManifests.at(1))));
    EXPECT_EQ(outcome.written, (QStringList{dir.filePath(kUserManifests.at(0)),
                                            dir.filePath(kUserManifests.at(2))}));
}

TEST(BrowserIntegration, TheCommandWritesThemNamingTheHostBesideFerryAndSaysWhatItWrote) {
    QTemporaryDir dir;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // An empty DISPLAY names no X server, so the exit code checked below also covers a run without
    // one.
    environment.insert(QStringLiteral("DISPLAY"), QString());
    FerryProcess ferry(QStringLiteral(FERRY_BINARY),
                       {QStringLiteral("--install-browser-integration")}, environment);
    ASSERT_TRUE(ferry.process().waitForFinished(20000));
    EXPECT_EQ(ferry.process().exitCode(), 0) << ferry.process().readAllStandardError().constData();
    const QString printed = QString::fromLocal8Bit(ferry.process().readAllStandardOutput());
    // The expected host is derived from the binary's own folder: a program at /x/bin/ferry has to
    // name /x/bin/ferry-native-host.
    const QString host = QFileInfo(QStringLiteral(FERRY_BINARY)).absolutePath() +
                         QStringLiteral("/ferry-native-host");
    // The manifests are of use only if the host they name exists and can be run.
    EXPECT_TRUE(QFileInfo(host).isExecutable());
    for (qsizetype i = 0; i < kUserManifests.size(); ++i) {
        const QString path = dir.filePath(kUserManifests.at(i));
        EXPECT_TRUE(printed.contains(QStringLiteral("Wrote ") + path)) << printed.toStdString();
        expectHostManifest(readJson(path), host, i == 0);
    }
}
