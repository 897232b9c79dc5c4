/*
 * Builds a scene holding one layer that shows a background picture; className_ and backgroundFile_
 * are stored before init() runs, and when init() fails the caller still gets a scene, only an
 * empty one.
 */
#include "game/activities/stand_in_activity.h"

#include "engine/render/sprite.h"
#include "game/kit/design_space.h"

namespace game {

engine::Scene* StandInActivity::createScene(const std::string& className, const std::string& backgroundFile) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new StandInActivity();
    layer->className_ = className;
    layer->backgroundFile_ = backgroundFile;
    if (!layer->init()) {
        layer->release();
        return scene;
    }
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

void StandInActivity::buildStage() {
    engine::Sprite* background = named(engine::Sprite::create(backgroundFile_), "Background");
    background->setPosition(windowCenter());
    // Scaled about the window's centre, where it has just been placed.
    setDesignScale(background);
    addChild(background, 0);
}

}  // namespace game
