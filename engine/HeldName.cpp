/*
 * Keeps one mutex-guarded set of paths for the process, where each holder enters at most one path
 * and removes it on release.
 */
#include "engine/HeldName.h"

#include <QSet>
#include <mutex>

namespace {

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

QSet<QString>& registry() {
    static QSet<QString> names;
    return names;
}

}  // namespace

bool HeldName::hold(const QString& path) {
    if (holds(path)) return true;
    // Must precede the lock, since release() takes the same non-recursive mutex; the old path is
    // given up even when the new one is refused.
    release();
    std::lock_guard lock(registryMutex());
    if (registry().contains(path)) return false;
    registry().insert(path);
    m_path = path;
    return true;
}

void HeldName::release() {
    if (m_path.isEmpty()) return;
    std::lock_guard lock(registryMutex());
    registry().remove(m_path);
    m_path.clear();
}

bool HeldName::isHeld(const QString& path) {
    std::lock_guard lock(registryMutex());
    return registry().contains(path);
}
