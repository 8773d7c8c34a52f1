#pragma once

#include <memory>

#include "app/SecretStore.h"

// The connection password in the desktop keyring (the Secret Service of the session bus).
// A read waits for the keyring at most `timeoutMs`, handling events meanwhile, so a keyring
// that waits for an unlock prompt is then taken as unavailable; an answer that comes after the
// time-out is dropped. A write answers from the event loop, at the latest after `timeoutMs`
// with Unavailable; a keyring that then still takes the write keeps the store's knowledge of
// its entry up to date, but the answer given stays.
class KeyringSecretStore : public SecretStore {
public:
    explicit KeyringSecretStore(int timeoutMs = 3000) : m_timeoutMs(timeoutMs) {}

    Result read(QString& secret) override;
    void write(const QString& secret, Answer answer) override;
    bool entryUnknown() const override { return *m_entryUnknown; }

private:
    int m_timeoutMs;
    // Shared with the jobs under way, which may finish after the store is gone.
    std::shared_ptr<bool> m_entryUnknown = std::make_shared<bool>(false);
};
