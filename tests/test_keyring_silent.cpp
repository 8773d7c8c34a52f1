#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <optional>

#include "app/KeyringSecretStore.h"
#include "app/PasswordAtRest.h"
#include "app/PasswordScrambler.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/SilentSecretService.h"
#include "tests/support/WaitUntil.h"

TEST(SilentKeyring, AnUnansweredKeyringCallGivesUpAndThePasswordGoesToTheProfile) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
    SilentSecretService service;
    ASSERT_TRUE(service.isServing());

    KeyringSecretStore keyring(300);
    QString secret;
    EXPECT_EQ(keyring.read(secret), SecretStore::Result::Unavailable);
    // The write answers from the event loop, once the time is up.
    std::optional<PasswordAtRest::Saved> answer;
    int answers = 0;
    PasswordAtRest::save(QStringLiteral("pw!"), &keyring, [&](const PasswordAtRest::Saved& s) {
        answer = s;
        ++answers;
    });
    EXPECT_FALSE(answer.has_value());
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_GE(waited.elapsed(), 250);
    const PasswordAtRest::Saved saved = *answer;
    EXPECT_TRUE(saved.ok);
    EXPECT_FALSE(saved.inKeyring);
    EXPECT_EQ(saved.profileText, PasswordScrambler::ScramblePassword(QStringLiteral("pw!")));
    EXPECT_GT(service.calls, 0);  // the keyring was asked, and gave no answer

    // The entry was never read: an empty password leaves it, and the profile's mark, alone.
    KeyringSecretStore unread(300);
    EXPECT_EQ(PasswordAtRest::load(PasswordScrambler::ScramblePassword(QString()), &unread),
              QString());
    const int callsBefore = service.calls;
    std::optional<PasswordAtRest::Saved> kept;
    PasswordAtRest::save(QString(), &unread, [&](const PasswordAtRest::Saved& s) { kept = s; });
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->ok);
    EXPECT_EQ(kept->profileText, PasswordScrambler::ScramblePassword(QString()));
    EXPECT_EQ(service.calls, callsBefore);
    // However long the keyring stays silent, the first answer was the only one.
    QElapsedTimer later;
    later.start();
    waitUntil([&] { return later.elapsed() > 500; });
    EXPECT_EQ(answers, 1);
}
