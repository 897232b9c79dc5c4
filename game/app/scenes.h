// Every scene of the game by its class name, for scene changes that must not depend on the
// scene's header and for hosts that open a scene directly (game-cli --scene NAME).
#pragma once

#include <string>
#include <vector>

#include "game/kit/navigation.h"

namespace game {

// createSceneNamed (declared in game/kit/navigation.h) is defined in scenes.cpp.

// The class names createSceneNamed knows, in storyline order.
const std::vector<std::string>& sceneClassNames();

}  // namespace game
