#include "game/kit/navigation.h"

#include "engine/render/transition_fade.h"
#include "engine/scene/director.h"

namespace game {

void replaceWithScene(const std::string& className) {
    if (engine::Scene* scene = createSceneNamed(className)) engine::Director::instance().replaceScene(scene);
}

void fadeToScene(const std::string& className, float seconds) {
    if (engine::Scene* scene = createSceneNamed(className))
        engine::Director::instance().replaceScene(engine::TransitionFade::create(seconds, scene));
}

void pushScene(const std::string& className) {
    if (engine::Scene* scene = createSceneNamed(className)) engine::Director::instance().pushScene(scene);
}

void popScene() { engine::Director::instance().popScene(); }

void replaceAllWithScene(const std::string& className) {
    engine::Scene* scene = createSceneNamed(className);
    if (!scene) return;
    // The pops and the replace take effect together at the start of the next frame: the covered
    // scenes are uncovered and left at once, before any of their timers could run.
    engine::Director& director = engine::Director::instance();
    for (std::size_t covered = director.sceneCount(); covered > 1; --covered) director.popScene();
    director.replaceScene(scene);
}

}  // namespace game
