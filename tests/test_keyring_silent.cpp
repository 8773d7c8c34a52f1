#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>

#include "app/KeyringSecretStore.h"
#include "app/PasswordAtRest.h"
#include "app/PasswordScrambler.h"
#include "tests/support/PrivateSessionBus.h"

namespace {

// A Secret Service that takes every call and never answers, like a keyring waiting for an
// unlock prompt nobody sees.
class SilentService : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override {
        ++calls;
        return true;
    }
    int calls = 0;
};

}  // namespace

TEST(SilentKeyring, AnUnansweredKeyringCallGivesUpAndThePasswordGoesToTheProfile) {
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << bus.error().toStdString();
    QDBusConnection connection = QDBusConnection::sessionBus();
    SilentService service;
    ASSERT_TRUE(connection.registerVirtualObject(QStringLiteral("/"), &service,
                                                 QDBusConnection::SubPath));
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.secrets")));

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
    EXPECT_EQ(PasswordAtRest::load(PasswordScrambler::ScramblePassword(QString()), &unread), QString());
    const int callsBefore = service.calls;
    const PasswordAtRest::Saved kept = PasswordAtRest::save(QString(), &unread);
    EXPECT_TRUE(kept.ok);
    EXPECT_EQ(kept.profileText, PasswordScrambler::ScramblePassword(QString()));
    EXPECT_EQ(service.calls, callsBefore);

    connection.unregisterService(QStringLiteral("org.freedesktop.secrets"));
    connection.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
}
