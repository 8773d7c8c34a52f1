#pragma once

#include "app/SecretStore.h"

// The connection password in the desktop keyring (the Secret Service of the session bus).
// Calls wait for the keyring at most `timeoutMs`, handling events meanwhile, so a keyring that
// waits for an unlock prompt leaves the window responsive and is then taken as unavailable.
// An answer that comes after the time-out is dropped: it changes nothing.
class KeyringSecretStore : public SecretStore {
public:
    explicit KeyringSecretStore(int timeoutMs = 3000) : m_timeoutMs(timeoutMs) {}

    Result read(QString& secret) override;
    Result write(const QString& secret) override;
    bool entryUnknown() const override { return m_entryUnknown; }

private:
    int m_timeoutMs;
    bool m_entryUnknown = false;
};
