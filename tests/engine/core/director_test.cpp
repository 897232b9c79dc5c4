#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/application.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/transition_scene.h"

using namespace engine;
using engine::testing::CoreFixture;

class Scenes : public CoreFixture {};

TEST_F(Scenes, ReplaceAskedInAHandlerTakesEffectAtTheStartOfTheNextFrame) {
    Scene* next = Scene::create();
    Scene* seenAfterReplace = nullptr;
    Node* n = addNode("n");
    // With delay 0 the timer is due in the next update. That step comes after the frame's scene
    // changes, so the request made here has to wait for the following frame.
    n->scheduleOnce([&](float) {
        Director::instance().replaceScene(next);
        seenAfterReplace = Director::instance().runningScene();
    }, 0.f, "go");
    frames(1);  // the timer fires in this frame's update step
    EXPECT_EQ(seenAfterReplace, scene);  // the handler's remaining code sees the old scene
    EXPECT_EQ(Director::instance().runningScene(), scene);
    EXPECT_TRUE(Director::instance().hasPendingSceneChange());

    // The switch comes before the next frame's update: a timer of the new scene due in that
    // frame already runs in it, and the old scene's nodes no longer do.
    int newSceneTicks = 0, oldSceneTicks = 0;
    // Scheduled while the scene is not yet running; the timer starts to count once the scene has
    // entered.
    next->scheduleOnce([&](float) { ++newSceneTicks; }, 0.f, "t");
    n->schedule([&](float) { ++oldSceneTicks; }, "t");
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(newSceneTicks, 1);
    EXPECT_EQ(oldSceneTicks, 0);
}

TEST_F(Scenes, ReplaceAskedByATouchHandlerAppliesBeforeThatFramesUpdate) {
    // Input is dispatched first in a frame, scene changes are applied right after it.
    Scene* next = Scene::create();
    // The listener is bound to a node of the running scene, as a touch reaches listeners through
    // the scene graph.
    Node* n = addNode("n");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        Director::instance().replaceScene(next);
        EXPECT_EQ(Director::instance().runningScene(), scene);
        return true;
    };
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, n);
    int oldTicks = 0;
    n->schedule([&](float) { ++oldTicks; }, "t");
    // Posting just queues the touch; the handler runs inside the next frame, ahead of the scene
    // change and the update.
    EventDispatcher::shared().postTouch(TouchPhase::Began, 1, {1, 1}, {1, 1});
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), next);
    EXPECT_EQ(oldTicks, 0);
}

TEST_F(Scenes, PushedSceneCoversAndPausesTheOneBelowUntilPopped) {
    Node* below = addNode("below");
    below->runAction(MoveBy::create(1, {60, 0}));
    int fired = 0;
    // 0.25 s is 15 frames at 1/60 s, which the count after the pop relies on.
    below->scheduleOnce([&](float) { ++fired; }, 0.25f, "dance");
    int keys = 0;
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, below);

    Scene* top = Scene::create();
    Director::instance().pushScene(top);
    frames(1);  // the push applies at the start of this frame, before the update
    EXPECT_EQ(Director::instance().runningScene(), top);
    EXPECT_EQ(Director::instance().sceneCount(), 2u);
    // Two seconds, longer than both the 1 s move and the 0.25 s timer, so a covered scene that
    // still ran would show it below.
    frames(120);
    EventDispatcher::shared().postKey(KeyCode::Back, false);
    frames(1);
    EXPECT_EQ(below->position().x, 0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(keys, 0);

    Director::instance().popScene();
    // The pop is applied in the first of these frames before its update, so all 15 reach the scene
    // below: 15/60 s completes the timer and moves the node 60 * 0.25 = 15 units. Nothing of the
    // covered time is made up.
    frames(15);
    EXPECT_EQ(Director::instance().runningScene(), scene);
    EXPECT_EQ(fired, 1);  // 15 frames after the pop
    EXPECT_NEAR(below->position().x, 15, 0.01);
}

// Leaving a pushed scene for good: the scenes it covers end where they are, never uncovered
// (their timers never fire), and a replace asked for after it leaves nothing below.
TEST_F(Scenes, DroppedCoveredScenesEndWithoutBeingUncovered) {
    Node* below = addNode("below");
    int fired = 0;
    below->scheduleOnce([&](float) { ++fired; }, 0.25f, "dance");
    Scene* middle = Scene::create();
    Scene* top = Scene::create();
    Director::instance().pushScene(middle);
    Director::instance().pushScene(top);
    frames(1);
    ASSERT_EQ(Director::instance().sceneCount(), 3u);

    RefPtr<Scene> keepBelow(scene), keepMiddle(middle);  // to look at them once the director let them go
    Director::instance().dropCoveredScenes();
    frames(1);
    EXPECT_EQ(Director::instance().sceneCount(), 1u);
    EXPECT_EQ(Director::instance().runningScene(), top);
    EXPECT_TRUE(top->isRunning());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_FALSE(middle->isRunning());
    frames(30);
    EXPECT_EQ(fired, 0) << "a dropped scene's timer ran";

    Scene* next = Scene::create();
    Director::instance().dropCoveredScenes();  // nothing covered: nothing happens
    Director::instance().replaceScene(next);
    frames(1);
    EXPECT_EQ(Director::instance().sceneCount(), 1u);
    EXPECT_EQ(Director::instance().runningScene(), next);
}

TEST_F(Scenes, PoppingTheLastSceneIsRefused) {
    Director::instance().popScene();
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), scene);
    EXPECT_TRUE(Log::contains("only one scene"));
}

namespace {
// A transition whose overlay draws nothing and stores the progress it is given instead.
struct Curtain : TransitionScene {
    using TransitionScene::TransitionScene;
    // Points at a vector owned by the test; it is set right after creation, before a frame can
    // draw the curtain.
    std::vector<float>* progress;
    void drawOverlay(Renderer&, float p) override { progress->push_back(p); }
};
}  // namespace

TEST_F(Scenes, TransitionShowsOutgoingThenIncomingAndHandsOverAfterItsDuration) {
    Scene* next = Scene::create();
    Node* incomingNode = addNode("in", next);
    // 600 units in 10 s is one unit per frame, so the final position counts the frames the
    // incoming scene has run.
    incomingNode->runAction(MoveBy::create(10, {600, 0}));
    std::vector<float> progress;
    auto* curtain = createNode<Curtain>(1.f, next);
    curtain->progress = &progress;
    Director::instance().replaceScene(curtain);
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), curtain);
    EXPECT_EQ(Director::instance().shownScene(), scene);
    // With the frame before, 30 of the transition's 60 frames are done: at the halfway point the
    // shown scene changes from outgoing to incoming, while the curtain itself is still the running
    // scene.
    frames(29);
    EXPECT_EQ(Director::instance().shownScene(), next);
    EXPECT_TRUE(scene->isRunning());  // the outgoing scene keeps running until the end
    frames(30);
    EXPECT_EQ(Director::instance().runningScene(), next);
    // The curtain is replaced by its incoming scene rather than covered by it, so the stack does
    // not grow.
    EXPECT_EQ(Director::instance().sceneCount(), 1u);
    // The incoming scene entered when the transition began: 60 steps of its 10 s move.
    EXPECT_NEAR(incomingNode->position().x, 60, 0.01);
}

TEST_F(Scenes, NoTouchesAreDispatchedWhileATransitionPlays) {
    Scene* next = Scene::create();
    int began = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, next);
    Director::instance().replaceScene(TransitionScene::create(0.5f, next));
    frames(1);
    EventDispatcher::shared().postTouch(TouchPhase::Began, 1, {5, 5}, {5, 5});
    EventDispatcher::shared().postTouch(TouchPhase::Ended, 1, {5, 5}, {5, 5});
    // The transition lasts 30 frames, so 40 run past its end. The count staying at 0 shows that
    // the touches were dropped and not held back for the new scene.
    frames(40);
    EXPECT_EQ(began, 0);
    // The same touch, posted after the transition, proves that the listener was working and had
    // merely been cut off.
    EventDispatcher::shared().postTouch(TouchPhase::Began, 1, {5, 5}, {5, 5});
    frames(1);
    EXPECT_EQ(began, 1);
}

TEST_F(Scenes, StoppedFrameLoopRunsNothingAndDropsInput) {
    Node* n = addNode("n");
    n->runAction(MoveBy::create(1, {60, 0}));
    Director::instance().stopAnimation();
    EventDispatcher::shared().postKey(KeyCode::Back, false);
    frames(30);
    EXPECT_EQ(n->position().x, 0);
    Director::instance().startAnimation();
    // Half of the 1 s move, 30 of 60 units: the frames asked for while stopped are not caught up.
    frames(30);
    EXPECT_NEAR(n->position().x, 30, 0.01);
}

TEST(View, ExactFitConvertsViewPixelsToDesignUnits) {
    RefPtr<View> view(View::create("v", {2048, 1536}));
    view->setDesignResolutionSize(1024, 768);
    EXPECT_EQ(view->scaleX(), 2.f);
    // View pixels count down from the top and design units count up from the bottom, so y is
    // flipped: 768 - 0 / 2 = 768.
    EXPECT_EQ(view->convertViewToDesign({0, 0}), Vec2(0, 768));       // top-left
    EXPECT_EQ(view->convertViewToDesign({2048, 1536}), Vec2(1024, 0)); // bottom-right
    RefPtr<View> wide(View::create("w", {1920, 1080}));
    wide->setDesignResolutionSize(1024, 768);  // independent factors, no letterbox
    // The factors are 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625, giving x = 960 / 1.875 = 512
    // and y = 768 - 540 / 1.40625 = 384.
    EXPECT_EQ(wide->convertViewToDesign({960, 540}), Vec2(512, 384));
    EXPECT_EQ(wide->visibleSize(), Size(1024, 768));
    Log::setEcho(false);
    // A zero width is refused and the earlier design size stays in force.
    wide->setDesignResolutionSize(0, 768);
    Log::setEcho(true);
    EXPECT_EQ(wide->designResolutionSize(), Size(1024, 768));
    ReleasePool::shared().drain();  // no frame runs here to drain the autoreleased views
}

TEST(ApplicationHooks, DefaultBackgroundStopsAndForegroundStartsTheLoop) {
    struct App : Application {
        bool launch() override { return true; }
    } app;
    // Constructing the application is enough to make it the current instance; nothing here
    // registers it.
    EXPECT_EQ(Application::instance(), &app);
    ContextAttributes attributes = app.contextAttributes();
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);
    app.enterBackground();
    EXPECT_FALSE(Director::instance().isAnimating());
    app.enterForeground();
    EXPECT_TRUE(Director::instance().isAnimating());
}
