#include "app/PasswordAtRest.h"

#include "app/SecretStore.h"

namespace PasswordAtRest {

namespace {

Saved cleared(SecretStore* store) {
    Saved saved;
    saved.ok = true;
    if (store && store->entryUnknown()) {
        // The entry keeps pointing at the keyring, whose password was never read this run.
        saved.inKeyring = true;
        saved.profileText = PasswordScrambler::ScramblePassword(QString());
        return saved;
    }
    // A removal that fails is harmless: the empty entry keeps the keyring from being asked.
    if (store) store->write(QString());
    return saved;
}

}  // namespace

Saved save(const QString& plain, SecretStore* store) {
    if (plain.isEmpty()) return cleared(store);
    Saved saved;
    if (store && store->write(plain) == SecretStore::Result::Ok) {
        saved.ok = true;
        saved.inKeyring = true;
        saved.profileText = PasswordScrambler::ScramblePassword(QString());
        return saved;
    }
    saved.fit = PasswordScrambler::check(plain);
    saved.ok = saved.fit == PasswordScrambler::Fit::Fits;
    if (saved.ok) saved.profileText = PasswordScrambler::ScramblePassword(plain);
    return saved;
}

QString load(const QString& stored, SecretStore* store) {
    if (stored.isEmpty()) return {};
    const QString plain = PasswordScrambler::UnscramblePassword(stored);
    if (!plain.isEmpty() || !store) return plain;
    QString secret;
    return store->read(secret) == SecretStore::Result::Ok ? secret : plain;
}

}  // namespace PasswordAtRest
