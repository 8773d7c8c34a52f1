#pragma once

#include <QString>

// A place for the password outside the profile: the desktop's keyring where the session has
// one. Every call returns within a bounded time.
class SecretStore {
public:
    enum class Result { Ok, NotFound, Unavailable };

    virtual ~SecretStore() = default;
    virtual Result read(QString& secret) = 0;
    // An empty secret removes the entry.
    virtual Result write(const QString& secret) = 0;
    // True after a read that got no answer in time, until the entry is read or written again:
    // what the entry holds is not known, so an empty password must not replace it.
    virtual bool entryUnknown() const { return false; }
};
