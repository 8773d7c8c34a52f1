#pragma once

#include <QString>
#include <functional>

// A place for the password outside the profile: the desktop's keyring where the session has
// one. A read returns within a bounded time; a write answers later, so nothing waits for it.
class SecretStore {
public:
    enum class Result { Ok, NotFound, Unavailable };
    using Answer = std::function<void(Result)>;

    virtual ~SecretStore() = default;
    virtual Result read(QString& secret) = 0;
    // Starts writing `secret` (an empty one removes the entry) and returns. `answer` gets the
    // outcome once, Unavailable when the store gave none in time; it may come before write
    // returns.
    virtual void write(const QString& secret, Answer answer) = 0;
    // True after a read that got no answer in time, until the entry is read or written again:
    // what the entry holds is not known, so an empty password must not replace it.
    virtual bool entryUnknown() const { return false; }
};
