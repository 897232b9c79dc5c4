// Every scene of the game by its class name, for scene changes that must not depend on the
// scene's header and for hosts that open a scene directly (game-cli --scene NAME), and what a
// host reads of the scene that runs: its class name and its members.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/kit/navigation.h"

namespace engine {
class Scene;
}

namespace game {

// A new engine scene holding the named scene class, or nullptr (logged) for an unknown name.
// The application hands this to the kit's scene changes (game/kit/navigation.h).
engine::Scene* createSceneNamed(const std::string& className);

// The pictures that building the named scene loads (its images, its particles' pictures and its
// skeletons' atlas pages), for decoding them ahead (scene_pictures.cpp); empty for an unknown name.
const std::vector<std::string>& picturesOfScene(const std::string& className);
// The skeletons that building the named scene loads (scene_pictures.cpp), for parsing them
// ahead; empty for an unknown name.
const std::vector<SkeletonFiles>& skeletonsOfScene(const std::string& className);
// The scene the named one goes on to (by its next button, the splash's timer, the title's play
// button); empty when it has none.
std::string sceneAfter(const std::string& className);

// The class names createSceneNamed knows, in storyline order.
const std::vector<std::string>& sceneClassNames();

// The class name a scene shows as: the type of its first child (the game's layer), else the
// scene's own type; empty for no scene.
std::string sceneClassName(engine::Scene* scene);
// The scene layer's `members()`; an empty object for a scene that has none.
nlohmann::json sceneMembers(engine::Scene* scene);

}  // namespace game
