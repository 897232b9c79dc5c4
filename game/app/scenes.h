// Every scene of the game by its class name, for scene changes that must not depend on the
// scene's header and for hosts that open a scene directly (game-cli --scene NAME).
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

// A new engine scene holding the named scene class, or nullptr (logged) for an unknown name.
engine::Scene* createSceneNamed(const std::string& className);

// The class names createSceneNamed knows, in storyline order.
const std::vector<std::string>& sceneClassNames();

}  // namespace game
