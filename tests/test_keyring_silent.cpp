#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "app/KeyringSecretStore.h"
#include "app/PasswordAtRest.h"
#include "app/PasswordScrambler.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/SilentSecretService.h"

TEST(SilentKeyring, AnUnansweredKeyringCallGivesUpAndThePasswordGoesToTheProfile) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
    SilentSecretService service;
    ASSERT_TRUE(service.isServing());

    KeyringSecretStore keyring(300);
    QString secret;
    EXPECT_EQ(keyring.read(secret), SecretStore::Result::Unavailable);
    const PasswordAtRest::Saved saved = PasswordAtRest::save(QStringLiteral("pw!"), &keyring);
    EXPECT_TRUE(saved.ok);
    EXPECT_FALSE(saved.inKeyring);
    EXPECT_EQ(saved.profileText, PasswordScrambler::ScramblePassword(QStringLiteral("pw!")));
    EXPECT_GT(service.calls, 0);  // the keyring was asked, and gave no answer

    // The entry was never read: an empty password leaves it, and the profile's mark, alone.
    KeyringSecretStore unread(300);
    EXPECT_EQ(PasswordAtRest::load(PasswordScrambler::ScramblePassword(QString()), &unread),
              QString());
    const int callsBefore = service.calls;
    const PasswordAtRest::Saved kept = PasswordAtRest::save(QString(), &unread);
    EXPECT_TRUE(kept.ok);
    EXPECT_EQ(kept.profileText, PasswordScrambler::ScramblePassword(QString()));
    EXPECT_EQ(service.calls, callsBefore);
}
