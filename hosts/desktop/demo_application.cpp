/*
 * Builds a small scene in code and starts it on the director. init() creates the moving boxes,
 * then registers a touch and a keyboard listener on the layer; the touch callbacks work directly
 * on the cursor and button nodes made there. The Back key builds the whole scene again through
 * createScene(), so the button's count starts from 0 each time.
 */
#include "hosts/desktop/demo_application.h"

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition_scene.h"
#include "engine/scene/view.h"
#include "hosts/desktop/render_demo.h"

namespace desktop {

using namespace engine;

namespace {

// The anchor is the middle of the box, so `position` names its centre: the Spinner at (256, 384)
// with size 120 x 120 spans 196 to 316 across and 324 to 444 up.
Node* box(const char* name, Vec2 position, Size size) {
    Node* node = Node::create();
    node->setName(name);
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(position);
    return node;
}

}  // namespace

Scene* DemoLayer::createScene() {
    Scene* scene = Scene::create();
    if (auto* layer = createNode<DemoLayer>()) {
        layer->setName("Demo_Layer");
        scene->addChild(layer);
    }
    return scene;
}

bool DemoLayer::init() {
    Node* spinner = box("Spinner", {256, 384}, {120, 120});
    // One repeat is a whole turn of 360 degrees in 2 seconds, so the next one starts at the angle
    // where this one began.
    spinner->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    addChild(spinner);

    Node* pulse = box("Pulse", {512, 384}, {100, 100});
    pulse->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.2f, 0.85f), ScaleTo::create(0.2f, 1.f)})));
    addChild(pulse);

    Node* hopper = box("Hopper", {768, 200}, {80, 80});
    // Both moves have a zero offset, so the box ends each round where it started and does not
    // drift over the repeats. A round takes 1 + 0.5 + 0.5 = 2 seconds.
    hopper->runAction(RepeatForever::create(Sequence::create(
        {JumpBy::create(1, {0, 0}, 120, 2), EaseBounceOut::create(MoveBy::create(0.5f, {0, 0})), DelayTime::create(0.5f)})));
    addChild(hopper);

    Node* button = box("Button", {900, 680}, {160, 80});
    button->setTag(0);
    addChild(button, 10);

    Node* cursor = box("Cursor", {0, 0}, {20, 20});
    cursor->setVisible(false);
    addChild(cursor, 20);

    addDrawingDemo(*this);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this, cursor, button](Touch* touch, Event*) {
        Vec2 p = convertToNodeSpace(touch->location());
        cursor->setPosition(p);
        cursor->setVisible(true);
        // A touch that begins during the 0.2 second bounce moves the cursor but is not counted,
        // and it starts no second scaling on top of the first.
        if (button->boundingBox().containsPoint(p) && button->numberOfRunningActions() == 0) {
            button->setTag(button->tag() + 1);
            button->runAction(Sequence::create({ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.f)}));
        }
        return true;
    };
    touches->onTouchMoved = [this, cursor](Touch* touch, Event*) { cursor->setPosition(convertToNodeSpace(touch->location())); };
    touches->onTouchEnded = [cursor](Touch*, Event*) { cursor->setVisible(false); };
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(touches, this);

    auto* keys = EventListenerKeyboard::create();
    // Captures nothing, unlike the touch callbacks: the new scene is made by a static method and
    // needs nothing from the layer it replaces.
    keys->onKeyReleased = [](KeyCode key, Event*) {
        if (key != KeyCode::Back) return;
        logInfo("demo: Back key, starting over");
        Director::instance().replaceScene(TransitionScene::create(1.f, DemoLayer::createScene()));
    };
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

bool DemoApplication::launch() {
    Director& director = Director::instance();
    // A view set by the host is kept; the desktop's run() sets one before it calls launch(). The
    // fixed design size below lets the positions in init() hold whatever size that view has.
    if (!director.view()) director.setView(View::create("EngineDemo", {1024, 768}));
    director.view()->setFrameStatisticsShown(false);
    director.setAnimationInterval(1.0 / 60.0);
    director.view()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    director.runWithScene(DemoLayer::createScene());
    return true;
}

}  // namespace desktop
