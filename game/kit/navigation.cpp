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

}  // namespace game
