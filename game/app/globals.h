// The process-wide variables (declared in game/kit/globals.h, where every layer can read them)
// are defined here and start from their launch values at every launch.
#pragma once

#include "game/kit/globals.h"
#include "game/kit/mute_state.h"

namespace game {

// Puts every process-wide variable back to its launch value (a new run; tests use it too).
void resetGlobals();

}  // namespace game
