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
    engine::Director& director = engine::Director::instance();
    director.dropCoveredScenes();
    director.replaceScene(scene);
}

void fadeAllToScene(const std::string& className, float seconds) {
    engine::Scene* scene = createSceneNamed(className);
    if (!scene) return;
    engine::Director& director = engine::Director::instance();
    director.dropCoveredScenes();
    director.replaceScene(engine::TransitionFade::create(seconds, scene));
}

}  // namespace game
