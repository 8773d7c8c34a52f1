#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>

#include "app/AppSettingsStore.h"
#include "app/CommandLine.h"
#include "app/KeyringSecretStore.h"
#include "app/PasswordAtRest.h"
#include "app/PasswordScrambler.h"
#include "app/SettingsLoader.h"
#include "gui/app/CDownloadApp.h"
#include "gui/options/OptionsSheet.h"
#include "gui/platform/CPropertyPage.h"
#include "gui/platform/CPropertySheet.h"
#include "platform/IniProfile.h"
#include "queue/QueueFileWriter.h"
#include "tests/support/PasswordRecordingWindowFactory.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ProgramEnvironment.h"
#include "tests/support/ScriptedAnswerer.h"
#include "tests/support/TestHttpServer.h"

using namespace SettingsKeys;

// One binary per bus: the session bus connection is made once per process. Set
// FERRY_TEST_NO_KEYRING to run the same cases on a bus without a Secret Service.
namespace {

bool withKeyring() { return qEnvironmentVariableIsEmpty("FERRY_TEST_NO_KEYRING"); }

// The password field of the sheet's Connection page, which the sheet then shows.
QLineEdit* showPasswordField(CPropertySheet& sheet) {
    sheet.tabs()->setCurrentIndex(1);
    return sheet.page(1)->findChild<QLineEdit*>(QStringLiteral("password"));
}

// A keyring that has gone away: every call fails.
class AwayKeyring : public SecretStore {
public:
    Result read(QString&) override { return Result::Unavailable; }
    void write(const QString&, Answer answer) override { answer(Result::Unavailable); }
};

// A keyring that answers a write only when the test says so.
class HeldKeyring : public SecretStore {
public:
    Result read(QString&) override { return Result::NotFound; }
    void write(const QString& secret, Answer answer) override {
        written << secret;
        m_answer = std::move(answer);
    }
    bool waiting() const { return bool(m_answer); }
    void answer(Result result) { std::exchange(m_answer, nullptr)(result); }
    QStringList written;

private:
    Answer m_answer;
};

// The real keyring, but the profile turns read-only when the page first writes to it (a new
// password, or the removal for a cleared one), so the page's profile write that follows fails.
class ProfileLockingKeyring : public SecretStore {
public:
    ProfileLockingKeyring(SecretStore& real, QString path)
        : m_real(real), m_path(std::move(path)) {}
    Result read(QString& secret) override { return m_real.read(secret); }
    void write(const QString& secret, Answer answer) override {
        if (!m_locked) m_locked = QFile::setPermissions(m_path, QFileDevice::ReadOwner);
        m_real.write(secret, std::move(answer));
    }
    bool entryUnknown() const override { return m_real.entryUnknown(); }

private:
    SecretStore& m_real;
    QString m_path;
    bool m_locked = false;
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
            QLineEdit* field = showPasswordField(sheet);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, typed);
            sheet.okButton()->click();
            // The keyring answers later; the sheet waits for it without a loop of its own.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.isApplying(); }, 10000));
            accepted = sheet.result() == QDialog::Accepted;
            return Modal::IdOk;
        });
        OptionsSheet::run(profile, store, secrets, nullptr);
        if (accepted) {
            EXPECT_EQ(store.snapshot().m_strPassword, typed);
        }
        return accepted;
    }

    // What a new start of the program reads, once the keyring has answered.
    QString passwordAfterRestart() {
        IniProfile profile(path);
        CDownloadApp app(profile);
        app.LoadSettings();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !app.secrets()->reading(); }, 10000));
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

// Cases that need the keyring itself; the build leaves them out of the run without one.
class KeyringServiceTest : public KeyringTest {};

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

TEST_F(KeyringServiceTest, AKeyringAnsweringAfterTheTimeOutKeepsItsEntry) {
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
        EXPECT_EQ(sheet.result(), QDialog::Accepted);  // nothing to wait for
        return Modal::IdOk;
    });
    OptionsSheet::run(profile, store, &late, nullptr);
    EXPECT_EQ(storedEntry(), entry);
    QString inKeyring;
    ASSERT_EQ(keyring.read(inKeyring), SecretStore::Result::Ok);
    EXPECT_EQ(inKeyring, QStringLiteral("kept"));
    EXPECT_EQ(passwordAfterRestart(), QStringLiteral("kept"));
}

// OK hands the password to the keyring and returns at once: no loop runs events inside the
// click (a timer due meanwhile fires only afterwards), and the sheet closes on the answer.
TEST_F(KeyringTest, ApplyingWaitsForTheKeyringWithoutALoopOfItsOwn) {
    IniProfile profile(path);
    AppSettingsStore store(SettingsLoader::load(profile));
    bool clicking = false;
    bool ranInsideTheClick = false;
    bool waitedAfterTheClick = false;
    answerer.answerDialog([&](QDialog& dialog) {
        auto& sheet = static_cast<CPropertySheet&>(dialog);
        QLineEdit* field = showPasswordField(sheet);
        QTest::keyClicks(field, QStringLiteral("no-nested-loop"));
        QTimer::singleShot(0, [&] { ranInsideTheClick = clicking; });
        clicking = true;
        sheet.okButton()->click();
        clicking = false;
        waitedAfterTheClick = sheet.isApplying();
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.result() == QDialog::Accepted; }, 10000));
        return Modal::IdOk;
    });
    OptionsSheet::run(profile, store, &keyring, nullptr);
    EXPECT_FALSE(ranInsideTheClick);
    EXPECT_TRUE(waitedAfterTheClick);
    EXPECT_EQ(store.snapshot().m_strPassword, QStringLiteral("no-nested-loop"));
    EXPECT_EQ(passwordAfterRestart(), QStringLiteral("no-nested-loop"));
}

// While the keyring has not answered, the sheet takes no input and cannot be closed, and
// neither the profile nor the settings in memory change; the answer then decides.
TEST_F(KeyringTest, TheSheetWaitsForTheKeyringsAnswerAndFollowsIt) {
    const QString longOne(120, u'x');  // too long for the profile
    const struct {
        const char* name;
        QString typed;
        SecretStore::Result answer;
        bool readOnlyProfile;
        bool closes;
        QString entry;  // the profile's password entry afterwards
    } cases[] = {
        {"kept by the keyring", "held-pass", SecretStore::Result::Ok, false, true,
         PasswordScrambler::ScramblePassword(QString())},
        {"keyring away: scrambled in the profile", "held-pass", SecretStore::Result::Unavailable,
         false, true, PasswordScrambler::ScramblePassword(QStringLiteral("held-pass"))},
        {"keyring away and too long for the profile", longOne, SecretStore::Result::Unavailable,
         false, false, QStringLiteral("<missing>")},
        {"the profile refuses the write meanwhile", "held-pass", SecretStore::Result::Ok, true,
         false, QStringLiteral("<missing>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        IniProfile(path).WriteProfileInt(kConnection, kUseLogin, 1);
        answerer.messages.clear();
        HeldKeyring held;
        IniProfile profile(path);
        AppSettingsStore store(SettingsLoader::load(profile));
        bool closed = false;
        answerer.answerDialog([&](QDialog& dialog) {
            auto& sheet = static_cast<CPropertySheet&>(dialog);
            QLineEdit* field = showPasswordField(sheet);
            QTest::keyClicks(field, c.typed);
            sheet.okButton()->click();
            // The pages before the Connection page are saved by now.
            if (c.readOnlyProfile) {
                EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
            }
            EXPECT_TRUE(held.waiting());
            EXPECT_TRUE(sheet.isApplying());
            const QList<QWidget*> inputs{sheet.okButton(), sheet.cancelButton(),
                                         sheet.applyButton(), sheet.tabs()};
            for (QWidget* w : inputs) EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
            sheet.reject();  // Escape or the close button
            QTest::qWait(50);
            EXPECT_TRUE(sheet.isVisible());
            EXPECT_EQ(sheet.result(), QDialog::Rejected);  // not yet decided
            EXPECT_EQ(store.snapshot().m_strPassword, QString());
            EXPECT_EQ(storedEntry(), QStringLiteral("<missing>"));

            if (!held.waiting()) return Modal::IdCancel;
            held.answer(c.answer);
            EXPECT_FALSE(sheet.isApplying());
            closed = sheet.result() == QDialog::Accepted;
            if (!closed) {
                EXPECT_TRUE(sheet.okButton()->isEnabled());
                EXPECT_TRUE(sheet.tabs()->isEnabled());
                EXPECT_EQ(sheet.activePage(), sheet.page(1));
            }
            return Modal::IdOk;
        });
        OptionsSheet::run(profile, store, &held, nullptr);
        // A refused profile write takes the keyring back to the password before, here none.
        const QStringList written =
            c.readOnlyProfile ? QStringList{c.typed, QString()} : QStringList{c.typed};
        EXPECT_EQ(held.written, written);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(answerer.messages.size(), c.closes ? 0u : 1u);
        EXPECT_EQ(store.snapshot().m_strPassword, c.closes ? c.typed : QString());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(storedEntry(), c.entry);
    }
}

// A keyring that takes a write only after the time-out: the profile holds the password, and
// the store knows the keyring's entry again, so a later clearing removes it.
TEST_F(KeyringServiceTest, AKeyringTakingAWriteAfterTheTimeOutLeavesNoWrongEntry) {
    ASSERT_TRUE(savePassword(QStringLiteral("earlier")));
    KeyringSecretStore late(0);
    QString unread;
    ASSERT_EQ(late.read(unread), SecretStore::Result::Unavailable);
    ASSERT_TRUE(late.entryUnknown());

    ASSERT_TRUE(savePasswordWith(QStringLiteral("late-pass"), &late));
    EXPECT_EQ(storedEntry(), PasswordScrambler::ScramblePassword(QStringLiteral("late-pass")));
    EXPECT_EQ(passwordAfterRestart(), QStringLiteral("late-pass"));
    // The keyring takes the password after all.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QString inKeyring;
            return keyring.read(inKeyring) == SecretStore::Result::Ok &&
                   inKeyring == QStringLiteral("late-pass");
        },
        10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !late.entryUnknown(); }, 10000));

    ASSERT_TRUE(savePasswordWith(QString(), &late));
    EXPECT_EQ(storedEntry(), QString());
    EXPECT_EQ(passwordAfterRestart(), QString());
    QString inKeyring;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return keyring.read(inKeyring) == SecretStore::Result::NotFound; }, 10000));
}

// The profile refuses the write after the keyring took the new password, or removed its entry
// for a cleared one: the keyring gets the old one back, so the next start loads the password the
// profile was saved with.
TEST_F(KeyringServiceTest, AProfileThatRefusesTheWriteGetsItsPasswordBackInTheKeyring) {
    const struct {
        const char* name;
        QString typed;
    } cases[] = {
        {"a new password", QStringLiteral("new-pass")},
        {"a cleared password", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerer.messages.clear();
        ASSERT_TRUE(savePassword(QStringLiteral("old-pass")));
        IniProfile profile(path);
        CDownloadApp app(profile);
        app.LoadSettings();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !app.secrets()->reading(); }, 10000));
        AppSettingsStore& store = app.settings();
        ASSERT_EQ(store.snapshot().m_strPassword, QStringLiteral("old-pass"));
        answerer.answerDialog([&](QDialog& dialog) {
            auto& sheet = static_cast<CPropertySheet&>(dialog);
            QLineEdit* field = showPasswordField(sheet);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, c.typed);
            sheet.okButton()->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.isApplying(); }, 10000));
            EXPECT_NE(sheet.result(), QDialog::Accepted);
            return Modal::IdCancel;
        });
        ProfileLockingKeyring locking(keyring, path);
        OptionsSheet::run(profile, store, &locking, nullptr);
        ASSERT_EQ(answerer.messages.size(), 1u);
        EXPECT_EQ(store.snapshot().m_strPassword, QStringLiteral("old-pass"));
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QString inKeyring;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return keyring.read(inKeyring) == SecretStore::Result::Ok &&
                       inKeyring == "old-pass";
            },
            10000))
            << inKeyring.toStdString();
        EXPECT_EQ(passwordAfterRestart(), QStringLiteral("old-pass"));
    }
}

// A write the page gave up on (the keyring did not answer in time) that the keyring takes
// later: the keyring then holds what the program holds, whether the profile took the page's
// write (the new password) or refused it (the one before, which the profile still points to).
TEST_F(KeyringServiceTest, AWriteGivenUpOnThatLandsLateLeavesTheKeyringWithWhatTheProgramHolds) {
    const struct {
        const char* name;
        bool profileRefuses;
        QString held;  // the password in memory, in the keyring and after a restart
    } cases[] = {
        {"the profile takes the page's write", false, QStringLiteral("new-pass")},
        {"the profile refuses the page's write", true, QStringLiteral("old-pass")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerer.messages.clear();
        ASSERT_TRUE(savePassword(QStringLiteral("old-pass")));
        IniProfile profile(path);
        SettingsLoadHooks hooks;
        hooks.unscramblePassword = [&](const QString& stored) {
            return PasswordAtRest::load(stored, &keyring);
        };
        AppSettingsStore store(SettingsLoader::load(profile, hooks));
        ASSERT_EQ(store.snapshot().m_strPassword, QStringLiteral("old-pass"));
        // Every write of this store is given up on at once; its late answers still come.
        KeyringSecretStore late(0, [&store] { return store.snapshot().m_strPassword; });
        QString unread;
        ASSERT_EQ(late.read(unread), SecretStore::Result::Unavailable);
        ASSERT_TRUE(late.entryUnknown());

        answerer.answerDialog([&](QDialog& dialog) {
            auto& sheet = static_cast<CPropertySheet&>(dialog);
            QLineEdit* field = showPasswordField(sheet);
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("new-pass"));
            sheet.okButton()->click();
            if (c.profileRefuses) {
                EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet.isApplying(); }, 10000));
            EXPECT_EQ(sheet.result() == QDialog::Accepted, !c.profileRefuses);
            return c.profileRefuses ? Modal::IdCancel : Modal::IdOk;
        });
        OptionsSheet::run(profile, store, &late, nullptr);
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_EQ(store.snapshot().m_strPassword, c.held);
        // The keyring took the given-up write after all...
        ASSERT_TRUE(QTest::qWaitFor([&] { return !late.entryUnknown(); }, 10000));
        // ...and then holds what the program holds.
        QString inKeyring;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return keyring.read(inKeyring) == SecretStore::Result::Ok && inKeyring == c.held;
            },
            10000))
            << inKeyring.toStdString();
        EXPECT_EQ(passwordAfterRestart(), c.held);
    }
}

// Start-up does not wait for the keyring: the main window is there before its answer, and the
// queue file named on the command line opens its download window only once the password has
// come from the keyring, so no run goes out with a login but without its password.
TEST_F(KeyringServiceTest, DownloadsAtStartUpOpenOnceThePasswordHasComeFromTheKeyring) {
    ASSERT_TRUE(savePassword(QStringLiteral("sesame")));
    const QString queueFile = dir.filePath(QStringLiteral("start.fq"));
    QFile file(queueFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QueueFileWriter::write(
        file, QList<QueueRecord>{{QStringLiteral("http://127.0.0.1:9/a.iso"), QString(), 0}}));
    file.close();
    const QByteArray stateBefore = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
    {
        IniProfile profile(path);
        CDownloadApp app(profile);
        PasswordRecordingWindowFactory windows(app.settings());
        CommandLineInfo commandLine;
        commandLine.queueFile = queueFile;
        ASSERT_TRUE(app.InitInstance(commandLine));
        EXPECT_NE(app.mainFrame(), nullptr);
        EXPECT_TRUE(windows.windows.empty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !windows.windows.empty(); }, 10000));
        EXPECT_EQ(windows.passwords, QStringList{QStringLiteral("sesame")});
        EXPECT_FALSE(app.secrets()->reading());
    }
    qputenv("XDG_STATE_HOME", stateBefore);
}

// The real program, started on a queue file with a login whose password rests in the keyring,
// fetches the file with that password: its start does not wait for the keyring, the download
// does.
TEST_F(KeyringServiceTest, TheRealProgramDownloadsAtStartUpWithThePasswordFromTheKeyring) {
    TestHttpServer server;
    HttpBehaviour locked;
    locked.body = QByteArrayLiteral("behind the login");
    locked.login = {{QStringLiteral("ferry-user"), QStringLiteral("sesame")}};
    server.set(QStringLiteral("/locked.bin"), locked);
    bool taken = false;
    keyring.write(QStringLiteral("sesame"),
                  [&](SecretStore::Result result) { taken = result == SecretStore::Result::Ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken; }, 10000));

    const QString home = dir.filePath(QStringLiteral("program"));
    const QString config = home + QStringLiteral("/config");
    const QString downloads = home + QStringLiteral("/downloads/");
    ASSERT_TRUE(QDir().mkpath(downloads));
    IniProfile profile(config + QStringLiteral("/ferry/ferry.conf"));
    profile.WriteProfileString(kDownloads, kDownloadDir, downloads);
    profile.WriteProfileInt(kDownloads, kPlaySound, 0);
    profile.WriteProfileInt(kConnection, kUseProxy, 0);
    profile.WriteProfileInt(kConnection, kRetries, 0);
    profile.WriteProfileInt(kConnection, kUseLogin, 1);
    profile.WriteProfileString(kConnection, kUserName, QStringLiteral("ferry-user"));
    profile.WriteProfileString(kConnection, kPassword, PasswordScrambler::ScramblePassword({}));
    const QString queueFile = home + QStringLiteral("/start.fq");
    QFile file(queueFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QueueFileWriter::write(
        file, QList<QueueRecord>{{server.url(QStringLiteral("/locked.bin")), QString(), 0}}));
    file.close();

    QProcess ferry;
    QProcessEnvironment environment = programEnvironment(home, config);
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    ferry.setProcessEnvironment(environment);
    ferry.start(QStringLiteral(FERRY_BINARY), {queueFile});
    ASSERT_TRUE(ferry.waitForStarted(10000));
    const bool arrived = QTest::qWaitFor(
        [&] {
            QFile fetched(downloads + QStringLiteral("locked.bin"));
            return fetched.open(QIODevice::ReadOnly) && fetched.readAll() == locked.body;
        },
        30000);
    ferry.kill();
    ferry.waitForFinished(10000);
    EXPECT_TRUE(arrived) << ferry.readAllStandardError().constData();
}
