/*
 * Builds a scene's layer and routes input to it. init calls the hooks a scene overrides, then
 * registers listeners that pass touches and key releases to the virtual handlers. A touch's point
 * is stored in Touch_Location before its handler runs, so handlers can read it there. An activity
 * also ends its looped effect when it is torn down.
 */
#include "game/kit/scene_frame.h"

#include "engine/audio/audio_engine.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game/kit/design_space.h"
#include "game/kit/globals.h"
#include "game/kit/navigation.h"
#include "game/kit/setting_panel.h"
#include "game/kit/sounds.h"

namespace game {

// buildStage is pure virtual and the other hooks are overridden by scenes, so this sequence cannot
// move into the constructor, where their versions would not be reached.
bool SceneFrame::init() {
    // 1. The engine layer.
    if (!engine::Layer::init()) return false;

    // 2. Globals, then the settings overlay as the first child, above all stage content.
    updateGlobals();
    if (carriesSettingsOverlay()) {
        // named passes a null node through, so without a panel the scene is still built and
        // Setting_Layer stays null.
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
    // At 0.75 a picture 400 points wide covers 300. Zero or less leaves the layer's scale as it
    // was.
    if (squeeze > 0.f) setScaleX(squeeze);
}

void SceneFrame::registerListeners() {
    engine::EventDispatcher& dispatcher = engine::EventDispatcher::shared();

    Touch_Listener = engine::EventListenerTouchOneByOne::create();
    Touch_Listener->setSwallowTouches(true);
    Touch_Listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Stored before the handler is asked, so even a touch it turns down replaces the last
        // point.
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
    // An override replaces this, so it must call this version to keep the Back key working.
    if (key == engine::KeyCode::Back) backToLevelScreen();
}

engine::Vec2 SceneFrame::touchPointOf(const engine::Touch* touch) const {
    engine::View* view = engine::Director::instance().view();
    engine::Vec2 design = view ? view->convertViewToDesign(touch->locationInView()) : touch->location();
    // Takes the layer's own scale out again: under a 0.75 squeeze, 300 design points from the
    // layer's origin are 400 in its space.
    return convertToNodeSpace(design);
}

void SceneFrame::backToLevelScreen() {
    // Comes before the tap sound, which would otherwise be cut off with the rest.
    engine::AudioEngine::instance().stopAllEffects();
    playTapSound();
    replaceWithScene(kLevelMap);
}

engine::Sprite* SceneFrame::addDesignSprite(engine::Node* parent, const std::string& file, const std::string& name,
                                            engine::Vec2 position, int z) {
    engine::Sprite* sprite = addSprite(parent, file, name, position, z);
    setDesignScale(sprite);
    return sprite;
}

engine::Sprite* SceneFrame::addSprite(engine::Node* parent, const std::string& file, const std::string& name,
                                      engine::Vec2 position, int z) {
    engine::Sprite* sprite = named(engine::Sprite::create(file), name);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

void ActivityFrame::cleanup() {
    // This clears the id, so the destructor's call then finds nothing left to stop.
    stopLoopSound(Loop_Sound_Id);
    SceneFrame::cleanup();
}

ActivityFrame::~ActivityFrame() { stopLoopSound(Loop_Sound_Id); }

nlohmann::json ActivityFrame::members() const {
    // Pairs that start with a string make a JSON object; Home_Position's two numbers make an
    // array, [x, y].
    return {{"Selected_Tool", Selected_Tool},
            {"Zoom_Target", Zoom_Target},
            {"Loop_Sound_Id", Loop_Sound_Id},
            {"Home_Position", {Home_Position.x, Home_Position.y}}};
}

}  // namespace game
