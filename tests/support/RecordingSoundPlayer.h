#pragma once

#include <QStringList>

#include "gui/platform/Sounds.h"

// Records the sounds played while installed: "added", "rejected:wait", ...
class RecordingSoundPlayer : public Sounds::Player {
public:
    RecordingSoundPlayer() { Sounds::setPlayer(this); }
    ~RecordingSoundPlayer() override { Sounds::setPlayer(nullptr); }

    void play(const QString& name, Sounds::Mode mode) override {
        played << (mode == Sounds::Mode::Wait ? name + QStringLiteral(":wait") : name);
    }

    QStringList played;
};
