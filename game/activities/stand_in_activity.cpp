#include "game/activities/stand_in_activity.h"

#include "engine/render/sprite.h"
#include "engine/scene/director.h"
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
    setDesignScale(background);
    addChild(background, 0);
}

bool StandInActivity::onTouchBegan(engine::Touch*) {
    engine::Director& director = engine::Director::instance();
    // Once: the pop takes effect at the next frame, and a second one would uncover too much.
    if (director.sceneCount() > 1 && !popping_) {
        popping_ = true;
        director.popScene();
    }
    return true;
}

}  // namespace game
