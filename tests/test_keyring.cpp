#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/AppSettingsStore.h"
#include "app/KeyringSecretStore.h"
#include "app/PasswordAtRest.h"
#include "app/PasswordScrambler.h"
#include "app/SettingsLoader.h"
#include "gui/app/CDownloadApp.h"
#include "gui/options/OptionsSheet.h"
#include "gui/platform/CPropertyPage.h"
#include "gui/platform/CPropertySheet.h"
#include "platform/IniProfile.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ScriptedAnswerer.h"

using namespace SettingsKeys;

// One binary per bus: the session bus connection is made once per process. Set
// FERRY_TEST_NO_KEYRING to run the same cases on a bus without a Secret Service.
namespace {

bool withKeyring() { return qEnvironmentVariableIsEmpty("FERRY_TEST_NO_KEYRING"); }

// A keyring that has gone away: every call fails.
class AwayKeyring : public SecretStore {
public:
    Result read(QString&) override { return Result::Unavailable; }
    Result write(const QString&) override { return Result::Unavailable; }
};

}  // namespace

class KeyringTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bus = new PrivateSessionBus;
        ASSERT_TRUE(bus->isRunning()) << bus->error().toStdString();
        if (withKeyring()) {
            ASSERT_TRUE(bus->startKeyring()) << bus->error().toStdString();
        }
    }
    static void TearDownTestSuite() {
        delete bus;
        bus = nullptr;
    }

    void SetUp() override {
        path = dir.filePath(QStringLiteral("ferry.conf"));
        IniProfile(path).WriteProfileInt(kConnection, kUseLogin, 1);
    }

    // Types a password on the connection page of a fresh sheet and presses OK; true when the
    // sheet closed.
    bool savePassword(const QString& typed) { return savePasswordWith(typed, &keyring); }
    bool savePasswordWith(const QString& typed, SecretStore* secrets) {
        IniProfile profile(path);
        AppSettingsStore store(SettingsLoader::load(profile));
        bool accepted = false;
        answerer.answerDialog([&](QDialog& dialog) {
            auto& sheet = static_cast<CPropertySheet&>(dialog);
            sheet.tabs()->setCurrentIndex(1);
            auto* field = sheet.page(1)->findChild<QLineEdit*>(QStringLiteral("password"));
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, typed);
            sheet.okButton()->click();
            accepted = sheet.result() == QDialog::Accepted;
            return Modal::IdOk;
        });
        OptionsSheet::run(profile, store, secrets, nullptr);
        if (accepted) {
            EXPECT_EQ(store.snapshot().m_strPassword, typed);
        }
        return accepted;
    }

    // What a new start of the program reads.
    QString passwordAfterRestart() {
        IniProfile profile(path);
        CDownloadApp app(profile);
        app.LoadSettings();
        return app.settings().snapshot().m_strPassword;
    }

    QString storedEntry() {
        return IniProfile(path).GetProfileString(kConnection, kPassword, "<missing>");
    }

    static PrivateSessionBus* bus;
    QTemporaryDir dir;
    QString path;
    KeyringSecretStore keyring;
    ScriptedAnswerer answerer;
};

PrivateSessionBus* KeyringTest::bus = nullptr;

TEST_F(KeyringTest, PasswordRestsWhereTheSessionKeepsSecrets) {
    const QString typed = QStringLiteral("k3yring-pass");
    ASSERT_TRUE(savePassword(typed));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("k3yring"));
    QString inKeyring;
    if (withKeyring()) {
        // The profile holds the scrambled empty text; the keyring holds the password.
        EXPECT_EQ(storedEntry(), PasswordScrambler::ScramblePassword(QString()));
        ASSERT_EQ(keyring.read(inKeyring), SecretStore::Result::Ok);
        EXPECT_EQ(inKeyring, typed);
    } else {
        EXPECT_EQ(keyring.read(inKeyring), SecretStore::Result::Unavailable);
        EXPECT_EQ(storedEntry(), PasswordScrambler::ScramblePassword(typed));
    }
    EXPECT_EQ(passwordAfterRestart(), typed);
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(KeyringTest, AClearedPasswordStaysClearedAfterARestart) {
    ASSERT_TRUE(savePassword(QStringLiteral("first")));
    ASSERT_TRUE(savePassword(QString()));
    EXPECT_EQ(storedEntry(), QString());
    EXPECT_EQ(passwordAfterRestart(), QString());
    QString inKeyring;
    if (withKeyring()) {
        EXPECT_EQ(keyring.read(inKeyring), SecretStore::Result::NotFound);
    }
}

TEST_F(KeyringTest, OnlyTheKeyringTakesPasswordsTheProfileCannotHold) {
    const QString longOne(120, u'x');
    const bool saved = savePassword(longOne);
    EXPECT_EQ(saved, withKeyring());
    if (withKeyring()) {
        EXPECT_TRUE(answerer.messages.empty());
        EXPECT_EQ(passwordAfterRestart(), longOne);
    } else {
        ASSERT_EQ(answerer.messages.size(), 1u);  // refused, nothing stored
        EXPECT_EQ(storedEntry(), QStringLiteral("<missing>"));
    }
}

TEST_F(KeyringTest, APasswordClearedWhileTheKeyringIsAwayStaysCleared) {
    ASSERT_TRUE(savePassword(QStringLiteral("before")));
    AwayKeyring away;
    ASSERT_TRUE(savePasswordWith(QString(), &away));
    EXPECT_EQ(storedEntry(), QString());
    // The next start has the keyring back, and its old entry is not loaded.
    EXPECT_EQ(passwordAfterRestart(), QString());
}

TEST_F(KeyringTest, AKeyringAnsweringAfterTheTimeOutKeepsItsEntry) {
    if (!withKeyring()) GTEST_SKIP() << "needs a Secret Service";
    ASSERT_TRUE(savePassword(QStringLiteral("kept")));
    const QString entry = storedEntry();

    // A start whose keyring answers too late: the password is empty for this run...
    KeyringSecretStore late(0);
    IniProfile profile(path);
    SettingsLoadHooks hooks;
    hooks.unscramblePassword = [&](const QString& stored) {
        return PasswordAtRest::load(stored, &late);
    };
    AppSettingsStore store(SettingsLoader::load(profile, hooks));
    ASSERT_EQ(store.snapshot().m_strPassword, QString());
    ASSERT_TRUE(late.entryUnknown());

    // ...and applying the Connection page unchanged writes nothing from that empty fallback.
    answerer.answerDialog([](QDialog& dialog) {
        auto& sheet = static_cast<CPropertySheet&>(dialog);
        sheet.tabs()->setCurrentIndex(1);
        sheet.page(1)->SetModified(true);
        sheet.okButton()->click();
        return Modal::IdOk;
    });
    OptionsSheet::run(profile, store, &late, nullptr);
    EXPECT_EQ(storedEntry(), entry);
    QString inKeyring;
    ASSERT_EQ(keyring.read(inKeyring), SecretStore::Result::Ok);
    EXPECT_EQ(inKeyring, QStringLiteral("kept"));
    EXPECT_EQ(passwordAfterRestart(), QStringLiteral("kept"));
}
