#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/SecretStore.h"

// The connection password in the desktop keyring (the Secret Service of the session bus).
// A read waits for the keyring at most `timeoutMs`, handling events meanwhile, so a keyring
// that waits for an unlock prompt is then taken as unavailable; an answer that comes after the
// time-out is dropped. A read started by readLater answers from the event loop the same way,
// at the latest after `timeoutMs`; what waits for it (whenRead) runs right after its answer. A
// write answers from the event loop, at the latest after `timeoutMs` with Unavailable; a keyring
// that then still takes the write keeps the store's knowledge of its entry up to date, but the
// answer given stays. Such a late write is followed by a write of the password the program holds
// when that differs, so the keyring never keeps a password the program was told was not stored.
class KeyringSecretStore : public SecretStore {
public:
    // The password the program holds now (the settings in memory).
    using Held = std::function<QString()>;

    static constexpr int kTimeoutMs = 3000;

    explicit KeyringSecretStore(int timeoutMs = kTimeoutMs, Held held = {});
    // Jobs still under way no longer ask for the held password.
    ~KeyringSecretStore() override;
    KeyringSecretStore(const KeyringSecretStore&) = delete;
    KeyringSecretStore& operator=(const KeyringSecretStore&) = delete;

    Result read(QString& secret) override;
    void readLater(ReadAnswer answer) override;
    void whenRead(std::function<void()> then) override;
    bool reading() const override { return m_shared->readsWaiting > 0; }
    void write(const QString& secret, Answer answer) override;
    bool entryUnknown() const override { return m_shared->entryUnknown; }

private:
    struct Shared {
        int timeoutMs = 0;
        Held held;
        bool entryUnknown = false;
        bool alive = true;     // false once the store is gone: late answers then go nowhere
        int readsWaiting = 0;  // reads started by readLater without an answer yet
        std::vector<std::function<void()>> afterRead;
    };
    static void startWrite(const std::shared_ptr<Shared>& shared, const QString& secret,
                           Answer answer);

    // Shared with the jobs under way, which may finish after the store is gone.
    std::shared_ptr<Shared> m_shared;
};
