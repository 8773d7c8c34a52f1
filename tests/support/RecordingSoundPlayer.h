#pragma once

#include <QStringList>
#include <mutex>

#include "gui/platform/Sounds.h"

// Records the sounds played while installed: "added", "rejected:wait", ... Download windows'
// workers play their sounds from their own threads, so recording is locked; tests read
// `played` once the runs have ended.
class RecordingSoundPlayer : public Sounds::Player {
public:
    RecordingSoundPlayer() { Sounds::setPlayer(this); }
    ~RecordingSoundPlayer() override { Sounds::setPlayer(nullptr); }

    void play(const QString& name, Sounds::Mode mode) override {
        std::lock_guard lock(m_mutex);
        played << (mode == Sounds::Mode::Wait ? name + QStringLiteral(":wait") : name);
    }

    QStringList played;

private:
    std::mutex m_mutex;
};
