#include "game/kit/scene_frame.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game/app/globals.h"
#include "game/app/scenes.h"
#include "game/kit/design_space.h"
#include "game/kit/setting_panel.h"

namespace game {

bool SceneFrame::init() {
    // 1. The engine layer.
    if (!engine::Layer::init()) return false;

    // 2. Globals, then the settings overlay as the first child, above all stage content.
    updateGlobals();
    if (carriesSettingsOverlay()) {
        Setting_Layer = named(Setting_panel::create(), "Setting_Layer");
        if (Setting_Layer) addChild(Setting_Layer, 20);
    }

    // 3. The stage.
    buildStage();

    // 4-5. Listeners.
    registerListeners();

    // 6. Wide screens.
    if (isIphone5) applyWideScreenLayout();
    return true;
}

void SceneFrame::applyWideScreenLayout() {
    float squeeze = horizontalSqueeze();
    if (squeeze > 0.f) setScaleX(squeeze);
}

void SceneFrame::registerListeners() {
    engine::EventDispatcher& dispatcher = engine::EventDispatcher::shared();

    Touch_Listener = engine::EventListenerTouchOneByOne::create();
    Touch_Listener->setSwallowTouches(true);
    Touch_Listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        Touch_Location = touchPointOf(touch);
        return onTouchBegan(touch);
    };
    Touch_Listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        Touch_Location = touchPointOf(touch);
        onTouchMoved(touch);
    };
    Touch_Listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        Touch_Location = touchPointOf(touch);
        onTouchEnded(touch);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(Touch_Listener, this);

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
}

bool SceneFrame::onTouchBegan(engine::Touch*) { return true; }
void SceneFrame::onTouchMoved(engine::Touch*) {}
void SceneFrame::onTouchEnded(engine::Touch*) {}

void SceneFrame::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) backToLevelScreen();
}

engine::Vec2 SceneFrame::touchPointOf(const engine::Touch* touch) const {
    engine::View* view = engine::Director::instance().view();
    engine::Vec2 design = view ? view->convertViewToDesign(touch->locationInView()) : touch->location();
    return convertToNodeSpace(design);
}

void SceneFrame::backToLevelScreen() {
    engine::AudioEngine::instance().stopAllEffects();
    playTapSound();
    replaceWith(createSceneNamed("LevelScreen"));
}

void SceneFrame::replaceWith(engine::Scene* scene) {
    if (scene) engine::Director::instance().replaceScene(scene);
}

unsigned SceneFrame::playEffect(const std::string& file, bool loop) {
    return engine::AudioEngine::instance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void SceneFrame::playTapSound() { playEffect("tap.mp3"); }

void SceneFrame::startLoopSound(unsigned& id, const std::string& file) {
    if (id == 0) id = playEffect(file, true);
}

void SceneFrame::stopLoopSound(unsigned& id) {
    if (id != 0) engine::AudioEngine::instance().stopEffect(id);
    id = 0;
}

engine::Node* SceneFrame::addSparkleBurst(engine::Node* parent, engine::Vec2 position, int z, float scale) {
    playEffect("object_tap_sparkle.mp3");
    engine::ParticleSystem* burst = engine::ParticleSystem::create("Clean.plist");
    if (!burst || !parent) return nullptr;
    burst->setPosition(position);
    burst->setScale(scale);
    parent->addChild(burst, z);
    return burst;
}

engine::Sprite* SceneFrame::addHandHint() {
    engine::Sprite* hand = named(engine::Sprite::create("Inidication_hand.png"), "Hand_Hint");
    hand->setVisible(false);
    setDesignScale(hand);
    hand->setPosition(958.73f, 714.46f);
    addChild(hand, 5);
    return hand;
}

engine::Sprite* SceneFrame::addDesignSprite(engine::Node* parent, const std::string& file, const std::string& name,
                                            engine::Vec2 position, int z) {
    engine::Sprite* sprite = named(engine::Sprite::create(file), name);
    sprite->setPosition(position);
    setDesignScale(sprite);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Sprite* SceneFrame::addNextButton(int z) {
    engine::Sprite* next = named(engine::Sprite::create("Next_View.png"), "Next_Button");
    next->setPosition(978.73f + static_cast<float>(iphonPos), 716.45f);
    next->setScale(0.f, designScaleY());
    addChild(next, z);
    return next;
}

}  // namespace game
