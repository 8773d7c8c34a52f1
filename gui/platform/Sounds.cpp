/*
 * Sends each sound to the installed player or, while none is set, to an ALSA player built on first
 * use.
 */
#include "gui/platform/Sounds.h"

#include "gui/platform/AlsaSoundPlayer.h"

namespace Sounds {
namespace {

Player* g_player = nullptr;

}  // namespace

void setPlayer(Player* player) { g_player = player; }

void play(const QString& name, Mode mode) {
    if (g_player) return g_player->play(name, mode);
    static AlsaSoundPlayer realPlayer;
    realPlayer.play(name, mode);
}

}  // namespace Sounds
