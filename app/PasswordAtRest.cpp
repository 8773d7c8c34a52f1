#include "app/PasswordAtRest.h"

#include "app/SecretStore.h"

namespace PasswordAtRest {

Saved save(const QString& plain, SecretStore* store) {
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
    const QString plain = PasswordScrambler::UnscramblePassword(stored);
    if (!plain.isEmpty() || !store) return plain;
    QString secret;
    return store->read(secret) == SecretStore::Result::Ok ? secret : plain;
}

}  // namespace PasswordAtRest
