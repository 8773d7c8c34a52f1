#pragma once

#include <QString>

#include "app/PasswordScrambler.h"

class SecretStore;

// Where the connection password rests between runs: in the keyring when the session has one
// (the profile's entry then holds the scrambled empty text), otherwise scrambled in the profile.
namespace PasswordAtRest {

struct Saved {
    // False: the password can neither go to the keyring nor be scrambled; nothing was stored.
    bool ok = false;
    bool inKeyring = false;
    PasswordScrambler::Fit fit = PasswordScrambler::Fit::Fits;
    // The text for the profile's password entry.
    QString profileText;
};

// Stores `plain` in the keyring when `store` is given and reachable, else prepares its
// scrambled form. The profile entry is written by the caller, after its other entries.
Saved save(const QString& plain, SecretStore* store);

// The plain password from the profile's stored text; when that holds the empty password, the
// keyring's entry is taken if there is one.
QString load(const QString& stored, SecretStore* store);

}  // namespace PasswordAtRest
