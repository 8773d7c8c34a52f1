#pragma once

#include <QString>
#include <functional>

// A place for the password outside the profile: the desktop's keyring where the session has
// one. A read returns within a bounded time, or answers later; a write answers later, so
// nothing waits for it.
class SecretStore {
public:
    enum class Result { Ok, NotFound, Unavailable };
    using Answer = std::function<void(Result)>;
    using ReadAnswer = std::function<void(Result, const QString& secret)>;

    virtual ~SecretStore() = default;
    virtual Result read(QString& secret) = 0;
    // Starts reading the entry and returns; `answer` gets the outcome once, Unavailable when the
    // store gave none in time. By default the entry is read at once.
    virtual void readLater(ReadAnswer answer) {
        QString secret;
        const Result result = read(secret);
        answer(result, secret);
    }
    // Runs `then` once no read started by readLater waits for its answer: at once, or right
    // after that answer has been given.
    virtual void whenRead(std::function<void()> then) { then(); }
    // True while a read started by readLater waits for its answer.
    virtual bool reading() const { return false; }
    // Starts writing `secret` (an empty one removes the entry) and returns. `answer` gets the
    // outcome once, Unavailable when the store gave none in time; it may come before write
    // returns.
    virtual void write(const QString& secret, Answer answer) = 0;
    // True after a read that got no answer in time, until the entry is read or written again:
    // what the entry holds is not known, so an empty password must not replace it.
    virtual bool entryUnknown() const { return false; }
};
