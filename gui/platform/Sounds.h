#pragma once

#include <QString>

// The seam for the program's short sounds. Names are the files under res/sounds without their
// extension ("added", "rejected", "done", ...); a name that is an absolute path is a WAV file
// of the user's, played instead of the built-in "done" sound, which stands in when the file
// cannot be played. Callable from any thread.
namespace Sounds {

enum class Mode { Async, Wait };

class Player {
public:
    virtual ~Player() = default;
    // Plays the named sound or file; a missing sound stays silent. Wait returns when it has
    // ended.
    virtual void play(const QString& name, Mode mode) = 0;
};

// Installs a player (not owned); nullptr restores the real one.
void setPlayer(Player* player);
void play(const QString& name, Mode mode = Mode::Async);

}  // namespace Sounds
