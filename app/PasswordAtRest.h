#pragma once

#include <QString>
#include <functional>

#include "app/PasswordScrambler.h"

class SecretStore;

// Where the connection password rests between runs: in the keyring when the session has one
// (the profile's entry then holds the scrambled empty text), otherwise scrambled in the profile.
// An empty password leaves the entry empty, the mark of a cleared password: the keyring is
// then never asked, so an entry it could not remove is never loaded again.
namespace PasswordAtRest {

struct Saved {
    // False: the password can neither go to the keyring nor be scrambled; nothing was stored.
    bool ok = false;
    bool inKeyring = false;
    // True when the keyring was asked to remove its entry (a cleared password).
    bool keyringCleared = false;
    PasswordScrambler::Fit fit = PasswordScrambler::Fit::Fits;
    // The text for the profile's password entry.
    QString profileText;
};

// Stores `plain` in the keyring when `store` is given and reachable, else prepares its
// scrambled form; `done` gets the outcome once, after the keyring answered (or gave up) when
// it was asked, else before save returns. An empty `plain` removes the keyring's entry where
// it can, without waiting for that, except while the store does not know its entry (its read
// got no answer): the password read then was only a fallback, and the entry stays as it is.
// The profile entry is written by the caller, after its other entries.
void save(const QString& plain, SecretStore* store, const std::function<void(const Saved&)>& done);

// The plain password from the profile's stored text; when that holds the scrambled empty
// text, the keyring's entry is taken if there is one. An empty stored text is a cleared
// password.
QString load(const QString& stored, SecretStore* store);
// True when the profile's stored text sends the password to the keyring (the scrambled empty
// text).
bool restsInKeyring(const QString& stored);

}  // namespace PasswordAtRest
