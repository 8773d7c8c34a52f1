#pragma once

#include <functional>
#include <mutex>

#include "app/AppSettings.h"

// The one guarded home of the settings. The user-interface thread replaces values (start-up,
// the option pages); download workers take a copy at the moment they need a value, so a text
// is never read while a page replaces it.
class AppSettingsStore {
public:
    AppSettingsStore() = default;
    explicit AppSettingsStore(const AppSettings& initial) : m_settings(initial) {}

    AppSettings snapshot() const;
    void replace(const AppSettings& settings);
    void update(const std::function<void(AppSettings&)>& change);

private:
    mutable std::mutex m_mutex;
    AppSettings m_settings;
};
