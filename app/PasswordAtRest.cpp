#include "app/PasswordAtRest.h"

#include "app/SecretStore.h"

namespace PasswordAtRest {

namespace {

// The profile's entry then holds the scrambled empty text, which sends the next start to the
// keyring.
Saved inKeyring() {
    Saved saved;
    saved.ok = true;
    saved.inKeyring = true;
    saved.profileText = PasswordScrambler::ScramblePassword(QString());
    return saved;
}

Saved cleared(SecretStore* store) {
    // The entry keeps pointing at the keyring, whose password was never read this run.
    if (store && store->entryUnknown()) return inKeyring();
    // A removal that fails is harmless: the empty entry keeps the keyring from being asked.
    Saved saved;
    saved.ok = true;
    if (store) {
        store->write(QString(), [](SecretStore::Result) {});
        saved.keyringCleared = true;
    }
    return saved;
}

Saved scrambled(const QString& plain) {
    Saved saved;
    saved.fit = PasswordScrambler::check(plain);
    saved.ok = saved.fit == PasswordScrambler::Fit::Fits;
    if (saved.ok) saved.profileText = PasswordScrambler::ScramblePassword(plain);
    return saved;
}

}  // namespace

void save(const QString& plain, SecretStore* store, const std::function<void(const Saved&)>& done) {
    if (plain.isEmpty()) return done(cleared(store));
    if (!store) return done(scrambled(plain));
    store->write(plain, [plain, done](SecretStore::Result result) {
        done(result == SecretStore::Result::Ok ? inKeyring() : scrambled(plain));
    });
}

bool restsInKeyring(const QString& stored) {
    return !stored.isEmpty() && PasswordScrambler::UnscramblePassword(stored).isEmpty();
}

QString load(const QString& stored, SecretStore* store) {
    if (stored.isEmpty()) return {};
    QString plain = PasswordScrambler::UnscramblePassword(stored);
    if (!plain.isEmpty() || !store) return plain;
    QString secret;
    return store->read(secret) == SecretStore::Result::Ok ? secret : plain;
}

}  // namespace PasswordAtRest
