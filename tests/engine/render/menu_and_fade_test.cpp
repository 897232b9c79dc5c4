// Menus driven by real touches through the director, and the fade transition drawn frame by frame.
#include <gtest/gtest.h>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/render/color_layer.h"
#include "engine/render/menu.h"
#include "engine/render/sprite.h"
#include "engine/render/transition_fade.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

// Sixty of these steps make one second, which the frame numbers in the fade test are worked out
// from.
constexpr float kFrame = 1.f / 60.f;

// Runs the director's real main loop against the shared renderer, so touches and transitions go
// through the same path as in a running game and the result can be read back as pixels.
class DirectorGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director& d = Director::instance();
        // The director is a singleton, so scenes and hooks from an earlier test must be dropped
        // before this one sets its own.
        d.reset();
        // The view has the size of the framebuffer, so a touch position, a design position and a
        // pixel are the same numbers.
        d.setView(View::create("test", Size(kWidth, kHeight)));
        // The hook needs no capture because `renderer()` is static. It must open and close the
        // frame itself, as `visitScene` comes between the two.
        d.setDrawHook([] {
            renderer()->beginFrame();
            Director::instance().visitScene(*renderer());
            renderer()->endFrame();
        });
        scene = Scene::create();
        d.runWithScene(scene);
        d.mainLoop(kFrame);
    }
    void TearDown() override {
        // The hook is removed before the reset so that no drawing can follow it, and the base
        // class drains the release pool last.
        Director::instance().setDrawHook(nullptr);
        Director::instance().reset();
        GLTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(kFrame);
    }
    // The touch id is fixed at 1, so successive calls are phases of one finger.
    void touch(TouchPhase phase, Vec2 at) { EventDispatcher::shared().dispatchTouch(phase, 1, at, at); }
    // No frame runs between the two phases, so activation must not depend on a redraw.
    void tap(Vec2 down, Vec2 up) {
        touch(TouchPhase::Began, down);
        touch(TouchPhase::Ended, up);
    }
    Scene* scene = nullptr;
};

class MenuTest : public DirectorGLTest {
protected:
    void SetUp() override {
        DirectorGLTest::SetUp();
        std::string red = writePng("item-red.png", std::vector<std::vector<Color4B>>(8, std::vector<Color4B>(8, kRed)));
        std::string green = writePng("item-green.png", std::vector<std::vector<Color4B>>(8, std::vector<Color4B>(8, kGreen)));
        // Items are placed relative to the menu, which sits at the window centre (32, 24).
        left = MenuItemImage::create(red, green, [this](MenuItem*) { ++leftTaps; });
        left->setPosition(-16, 0);  // covers 12..20 x 20..28
        right = MenuItemImage::create(red, green, [this](MenuItem*) { ++rightTaps; });
        right->setPosition(16, 0);  // covers 44..52 x 20..28
        // `right` comes last in the list and so lies in front where the two overlap.
        menu = Menu::create({left, right});
        // A listener behind the menu that takes every touch it is offered.
        Node* behind = Node::create();
        scene->addChild(behind, -1);
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch. The count therefore tells whether the menu let a touch
        // through to what lies behind it.
        listener->onTouchBegan = [this](Touch*, Event*) { ++behindTouches; return true; };
        EventDispatcher::shared().addEventListenerWithSceneGraphPriority(listener, behind);
        scene->addChild(menu);
        frames(1);
    }
    MenuItemImage* left = nullptr;
    MenuItemImage* right = nullptr;
    Menu* menu = nullptr;
    int leftTaps = 0, rightTaps = 0, behindTouches = 0;
};

// A touch the menu takes is swallowed even if it ends without activating anything, whereas one
// that begins on no usable item passes through to the listener behind.
TEST_F(MenuTest, ActivationRules) {
    struct Case {
        const char* name;
        bool enabled, visible, menuVisible;
        Vec2 down, up;
        int taps;
        bool reachesBehind;
    };
    // The left item covers 12..20 x 20..28. (12, 20) is its very corner and counts as inside, (30,
    // 24) is in the gap between the items, (48, 24) is on the right item, and (22, 24) is 2 units
    // past the left item's edge.
    const Case cases[] = {
        {"tap on the item", true, true, true, {16, 24}, {17, 25}, 1, false},
        {"tap on the item's edge", true, true, true, {12, 20}, {12, 20}, 1, false},
        {"release outside", true, true, true, {16, 24}, {30, 24}, 0, false},
        {"release over the other item", true, true, true, {16, 24}, {48, 24}, 0, false},
        {"disabled item", false, true, true, {16, 24}, {16, 24}, 0, true},
        {"hidden item", true, false, true, {16, 24}, {16, 24}, 0, true},
        {"hidden menu", true, true, false, {16, 24}, {16, 24}, 0, true},
        {"begins beside the item", true, true, true, {22, 24}, {16, 24}, 0, true},
    };
    for (const Case& c : cases) {
        // The same items serve all cases, so counters and flags are set afresh for each one and
        // nothing carries over.
        leftTaps = rightTaps = behindTouches = 0;
        left->setEnabled(c.enabled);
        left->setVisible(c.visible);
        menu->setVisible(c.menuVisible);
        tap(c.down, c.up);
        EXPECT_EQ(leftTaps, c.taps) << c.name;
        EXPECT_EQ(rightTaps, 0) << c.name;
        EXPECT_EQ(behindTouches, c.reachesBehind ? 1 : 0) << c.name << ": swallowed only when taken";
    }
}

TEST_F(MenuTest, HighlightFollowsTheFingerAndReleaseBackOnTheItemActivates) {
    // A frame has to run after each phase, since `pixel` reads what was last drawn and a highlight
    // change shows only once redrawn.
    touch(TouchPhase::Began, {16, 24});
    frames(1);
    EXPECT_EQ(pixel(16, 24), toPixel(kGreen)) << "selected image while pressed";
    touch(TouchPhase::Moved, {30, 24});
    frames(1);
    EXPECT_EQ(pixel(16, 24), toPixel(kRed)) << "highlight leaves with the finger";
    EXPECT_EQ(pixel(48, 24), toPixel(kRed)) << "the other item is not highlighted by a moving touch";
    // (18, 22) is inside the left item again. Leaving it did not end the touch, so the highlight
    // returns and the release counts.
    touch(TouchPhase::Moved, {18, 22});
    frames(1);
    EXPECT_EQ(pixel(16, 24), toPixel(kGreen));
    touch(TouchPhase::Ended, {18, 22});
    frames(1);
    EXPECT_EQ(leftTaps, 1);
    EXPECT_EQ(pixel(16, 24), toPixel(kRed));
}

TEST_F(MenuTest, FrontItemWinsWhereItemsOverlapAndACallBackMayRemoveTheMenu) {
    right->setPosition(-12, 0);  // overlaps the left item on 16..20; added later, so in front
    tap({18, 24}, {18, 24});
    EXPECT_EQ(rightTaps, 1);
    EXPECT_EQ(leftTaps, 0);
    // The menu is taken out of the scene from inside its own item's callback, while the touch that
    // caused it is still being dispatched. The third tap then checks that its listener went with
    // it.
    right->setCallback([this](MenuItem*) {
        ++rightTaps;
        menu->removeFromParent();
    });
    tap({18, 24}, {18, 24});
    EXPECT_EQ(rightTaps, 2);
    frames(1);
    tap({18, 24}, {18, 24});
    EXPECT_EQ(rightTaps, 2) << "a removed menu hears nothing";
}

class FadeTest : public DirectorGLTest {};

// The fade lasts 60 frames. At frame 15 a quarter of the time has passed and the curtain is half
// opaque, leaving red at 255 * 0.5, about 128; at frame 45 green has come back to the same level.
TEST_F(FadeTest, FadesOutToBlackThenInOverOneSecond) {
    scene->addChild(ColorLayer::create(kRed));
    Scene* next = Scene::create();
    next->addChild(ColorLayer::create(kGreen));
    Director::instance().replaceScene(TransitionFade::create(1.f, next));
    struct Moment {
        int frame;
        int red, green;  // expected channels at the centre
    };
    // The curtain is linear in time: half black at a quarter and three quarters, black at half.
    const Moment moments[] = {{15, 128, 0}, {30, 0, 0}, {45, 0, 128}};
    int done = 0;
    for (const Moment& m : moments) {
        // Moments are absolute frame numbers, so only the difference is run: 15 frames each time.
        frames(m.frame - done);
        done = m.frame;
        Pixel p = pixel(32, 24);
        // One frame moves the curtain by 1/30, about 8.5 levels. A tolerance of 12 forgives being
        // one frame off but not two.
        EXPECT_NEAR(p[0], m.red, 12) << "frame " << m.frame;
        EXPECT_NEAR(p[1], m.green, 12) << "frame " << m.frame;
    }
    // Runs to frame 70, ten past the end of the fade, so that the transition has handed over to
    // `next` and pure green is expected without tolerance.
    frames(70 - done);
    EXPECT_EQ(Director::instance().runningScene(), next);
    EXPECT_EQ(pixel(32, 24), toPixel(kGreen));
}

}  // namespace
}  // namespace engine::testing
