// Scene changes and host calls, as the kit and the scenes ask for them. The kit names scenes by
// their class name and never includes them: the application (game/app) implements the four
// declarations marked "app", which know every scene and the host.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game {

// app: a new engine scene holding the named scene class, or nullptr (logged) for an unknown name.
engine::Scene* createSceneNamed(const std::string& className);
// app: ask the host to share the picture just written ("ShowShareDailog").
void shareImage();
// app: ask the host to show more apps.
void moreApps();
// app: ask the host to confirm leaving the game.
void exitPopUp();

// Replaces the running scene with a new `className` at the next frame, without a transition
// (nothing happens for an unknown name).
void replaceWithScene(const std::string& className);
// The same through a fade of `seconds`.
void fadeToScene(const std::string& className, float seconds);
// Pushes a new `className` over the running scene, which keeps its state below it.
void pushScene(const std::string& className);
// Pops the pushed scene, going back to the one below.
void popScene();
// Replaces the running scene with a new `className` and drops every scene it covers, so that
// the new one is the only scene on the stack (leaving a pushed scene for good: what it covered
// would otherwise stay below for ever). The covered scenes end where they are, never uncovered.
// Nothing happens for an unknown name.
void replaceAllWithScene(const std::string& className);
// The same through a fade of `seconds`, from what the running scene shows.
void fadeAllToScene(const std::string& className, float seconds);

// The level map's class name.
constexpr const char* kLevelMap = "LevelScreen";

}  // namespace game
