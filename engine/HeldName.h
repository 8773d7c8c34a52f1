#pragma once

#include <QString>

// A local path that one download holds in the process-wide registry of names in use, so that
// no other download of this process writes to it, whatever their timing. Released when the
// holder goes (or holds another). Safe on any thread; one object is used by one thread.
class HeldName {
public:
    HeldName() = default;
    ~HeldName() { release(); }
    HeldName(const HeldName&) = delete;
    HeldName& operator=(const HeldName&) = delete;

    // Takes `path` for this holder; false, holding nothing, when another holder has it.
    bool hold(const QString& path);
    void release();
    bool holds(const QString& path) const { return !m_path.isEmpty() && m_path == path; }

    // Whether any holder of the process has `path`.
    static bool isHeld(const QString& path);

private:
    QString m_path;
};
