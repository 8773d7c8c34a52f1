/*
 * Copies the settings in and out under one mutex.
 */
#include "app/AppSettingsStore.h"

AppSettings AppSettingsStore::snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_settings;
}

void AppSettingsStore::replace(const AppSettings& settings) {
    std::lock_guard lock(m_mutex);
    m_settings = settings;
}

// The mutex stays locked while `change` runs, so `change` must not call this store again.
void AppSettingsStore::update(const std::function<void(AppSettings&)>& change) {
    std::lock_guard lock(m_mutex);
    change(m_settings);
}
