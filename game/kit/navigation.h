// Scene changes and host calls, as the kit and the scenes ask for them. The kit names scenes by
// their class name and never includes them: only the application (game/app) knows every scene
// and the host, and it hands the kit those answers as AppLinks when it is made.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}

namespace game {

// A skeleton's file pair, as a scene places it (game/kit/skeletons.h).
struct SkeletonFiles {
    std::string skeleton, atlas;
    bool operator<(const SkeletonFiles& other) const {
        return skeleton != other.skeleton ? skeleton < other.skeleton : atlas < other.atlas;
    }
    bool operator==(const SkeletonFiles& other) const = default;
};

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
    // The pictures that building the named scene loads (its images, its particles' pictures and
    // its skeletons' atlas pages), for decoding them ahead; none by default.
    virtual std::vector<std::string> picturesOfScene(const std::string& className) {
        (void)className;
        return {};
    }
    // The skeletons that building the named scene loads, for parsing them ahead; none by default.
    virtual std::vector<SkeletonFiles> skeletonsOfScene(const std::string& className) {
        (void)className;
        return {};
    }
    // The scene the named one goes on to (by its next button, the splash's timer, the title's
    // play button); none by default.
    virtual std::string sceneAfter(const std::string& className) {
        (void)className;
        return {};
    }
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

// A change to `className` is coming (after a delay, or at a tap the child has yet to make): its
// skeletons not loaded yet start parsing ahead and its pictures decoding ahead, so that the frame
// which builds it only uploads them. What the game shows does not depend on it. Nothing happens
// for an empty or unknown name.
void expectScene(const std::string& className);
// The same for the scene that the scene holding `node` (running, or being built) goes on to
// (AppLinks::sceneAfter).
void expectNextScene(const engine::Node* node);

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
