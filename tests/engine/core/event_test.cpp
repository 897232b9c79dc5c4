/*
 * Checks how touches and keys travel from the dispatcher's queue to listeners bound to scene
 * nodes. Listeners are asked from front to back; one that returns true from its began handler
 * receives the rest of that touch, and if it swallows, those behind it are not asked. The touch
 * tests mostly write what each listener hears into one shared log, so a single comparison checks
 * both who was told and in which order. Posted events wait for the next frame, so each post needs
 * a step before its effect can be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/input/event_dispatcher.h"

using namespace engine;
using engine::testing::CoreFixture;

class Touches : public CoreFixture {
protected:
    // A swallowing listener on `node` that records "<name>:<phase>" and takes the touch when
    // `take` says so.
    EventListenerTouchOneByOne* listen(Node* node, bool take, bool swallow = true) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Copied into the handlers, so they can label their entries without touching the node,
        // which some tests remove.
        std::string name = node->name();
        l->onTouchBegan = [this, name, take](Touch*, Event*) {
            log.push_back(name + ":began");
            return take;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Posts one phase and runs the frame that dispatches it, so phases never share a frame. The
    // same point is passed for both positions.
    void touch(TouchPhase phase, Vec2 p = {10, 10}, int id = 1) {
        EventDispatcher::shared().postTouch(phase, id, p, p);
        frames(1);
    }
    void gesture() {
        touch(TouchPhase::Began);
        touch(TouchPhase::Moved);
        touch(TouchPhase::Ended);
    }
    std::vector<std::string> log;
};

TEST_F(Touches, FrontChildSeesTheTouchFirstAndSwallowsIt) {
    Node* parent = addNode("parent");
    Node* child = addNode("child", parent);
    listen(parent, true);
    // Registered after the parent's listener but asked first: among listeners of equal standing
    // the node's place in the scene graph decides.
    listen(child, true);
    gesture();
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "child:moved", "child:ended"}));
}

TEST_F(Touches, ATouchNotTakenGoesOnAndOnlyTheTakerGetsMovedAndEnded) {
    Node* parent = addNode("parent");
    Node* child = addNode("child", parent);
    listen(parent, true);
    // The child refuses the touch, so its swallow setting has no effect and the parent is asked
    // next.
    listen(child, false);
    gesture();
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "parent:began", "parent:moved", "parent:ended"}));
}

TEST_F(Touches, NonSwallowingTakerLetsTheNextListenerTakeItToo) {
    Node* a = addNode("a");
    Node* b = addNode("b");
    listen(a, true);
    listen(b, true, false);  // b is in front (added later)
    gesture();
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a:began", "b:moved", "a:moved", "b:ended", "a:ended"}));
}

TEST_F(Touches, ZOrderDecidesPriorityAmongSiblings) {
    Node* high = addNode("high");
    Node* low = addNode("low");
    // Added first, so by order of adding alone it would lie at the back; z 20 brings it to the
    // front. The last node added goes behind with z -1 in the same way.
    high->setLocalZOrder(20);
    Node* behind = addNode("behind");
    behind->setLocalZOrder(-1);
    listen(low, false);
    listen(behind, false);
    // All three refuse the touch, so the search runs through to the last one and the log shows the
    // full order.
    listen(high, false);
    touch(TouchPhase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "low:began", "behind:began"}));
}

TEST_F(Touches, OneTouchAtATime) {
    Node* n = addNode("n");
    listen(n, true);
    touch(TouchPhase::Began, {1, 1}, 1);
    touch(TouchPhase::Began, {2, 2}, 2);  // a second finger is ignored
    touch(TouchPhase::Moved, {3, 3}, 2);
    // Touch 1 still belongs to the listener after touch 2 was turned away, so its end is
    // delivered.
    touch(TouchPhase::Ended, {3, 3}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:ended"}));
}

TEST_F(Touches, ListenersPauseAndGoAwayWithTheirNode) {
    Node* n = addNode("n");
    listen(n, true);
    n->pause();
    gesture();
    EXPECT_TRUE(log.empty());
    n->resume();
    // Taking the node out of the scene also unregisters its listener, without a call to the
    // dispatcher; the count of 0 confirms it.
    n->removeFromParent();
    gesture();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(EventDispatcher::shared().listenerCount(), 0u);
}

TEST_F(Touches, TouchIsDeliveredInDesignCoordinatesAndConvertsIntoANode) {
    Node* n = addNode("n");
    n->setPosition(100, 200);
    n->setScale(2);
    Vec2 local;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        local = t->locationInNode(*n);
        return true;
    };
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, n);
    touch(TouchPhase::Began, {120, 230});
    // The node's position is subtracted and its scale divided out: (120 - 100) / 2 = 10 and (230 -
    // 200) / 2 = 15.
    EXPECT_EQ(local, Vec2(10, 15));
}

TEST_F(Touches, RemovingTheTakerMidDragDropsTheRestSafely) {
    Node* n = addNode("n");
    auto* l = listen(n, true);
    // Replaces the recording handler from listen. It removes the node while the dispatcher is
    // still calling that node's listener, so the listener's removal has to hold in the middle of a
    // dispatch.
    l->onTouchMoved = [&](Touch*, Event*) {
        log.push_back("n:moved");
        n->removeFromParent();
    };
    gesture();
    // Neither the end of the gesture nor this extra move finds a taker, so the log stops at the
    // first move.
    touch(TouchPhase::Moved);
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:moved"}));
}

class Keys : public CoreFixture {};

TEST_F(Keys, ReleasedKeyReachesEveryListenerOfTheRunningScene) {
    std::vector<std::string> heard;
    Node* a = addNode("a");
    Node* b = addNode("b");
    for (Node* n : {a, b}) {
        auto* l = EventListenerKeyboard::create();
        std::string name = n->name();
        l->onKeyReleased = [&heard, name](KeyCode key, Event*) { heard.push_back(name + ":" + keyCodeName(key)); };
        EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, n);
    }
    // The listeners set just a release handler, so the press leaves no entry. Both events are
    // handled in the one frame below, and hearing a key does not keep it from the next listener:
    // b, in front, hears it first, then a.
    EventDispatcher::shared().postKey(KeyCode::Back, true);
    EventDispatcher::shared().postKey(KeyCode::Back, false);
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:back", "a:back"}));
}

TEST(KeyNames, EscapeIsTheBackKeyAndUnknownNamesAreNone) {
    EXPECT_EQ(keyCodeFromName("Escape"), KeyCode::Back);
    // Case does not matter in a key name, and a null name is accepted and gives None.
    EXPECT_EQ(keyCodeFromName("BACK"), KeyCode::Back);
    EXPECT_EQ(keyCodeFromName("banana"), KeyCode::None);
    EXPECT_EQ(keyCodeFromName(nullptr), KeyCode::None);
}
