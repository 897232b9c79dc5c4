// Scene changes and host calls, as the kit and the scenes ask for them. The kit names scenes by
// their class name and never includes them: only the application (game/app) knows every scene
// and the host, and it hands the kit those answers as AppLinks when it is made.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game {

// What the application answers for the kit.
class AppLinks {
public:
    virtual ~AppLinks() = default;
    // A new engine scene holding the named scene class, or nullptr (logged) for an unknown name.
    virtual engine::Scene* createSceneNamed(const std::string& className) = 0;
    // Ask the host to share the picture just written ("ShowShareDailog").
    virtual void shareImage() = 0;
    // Ask the host to show more apps.
    virtual void moreApps() = 0;
    // Ask the host to confirm leaving the game.
    virtual void exitPopUp() = 0;
};

// Installs the application's answers (not owned; nullptr removes them). Without them a scene
// change does nothing (logged) and a host call does nothing.
void setAppLinks(AppLinks* links);
// The installed answers, or nullptr.
AppLinks* appLinks();

// Ask the host to share the picture just written; nothing without an application.
void shareImage();
// Ask the host to show more apps; nothing without an application.
void moreApps();
// Ask the host to confirm leaving the game; nothing without an application.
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
