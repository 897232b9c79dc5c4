// The face steps: the cream brush and its flip, the razor and its twitches, the face towel, the
// mask, the cucumber slices; and the framework they share (glide home, hand-over, pick tests).
#include <cmath>

#include "tests/game/prince_salon/salon_fixture.h"

namespace game_test {
namespace {

class SalonFaceTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        launchSalon();
    }
    // Twitch animations on track 0 (a happy turn or the idle do not count).
    bool twitching() const {
        const std::string now = prince()->currentAnimation(0);
        return now == "Shaving_Foam" || now == "Shaving_Foam2";
    }
};

// The brush faces the prince: left of the middle (the middle included) it is flipped and works
// 75 to its right, right of it unflipped and works 75 to its left; both 70 below the finger.
TEST_F(SalonFaceTest, TheCreamBrushFlipsAtTheMiddleOfTheWindow) {
    struct Case {
        float x;
        bool flipped;
        float reach;
    };
    const Case cases[] = {{300.f, true, 75.f}, {512.f, true, 75.f}, {512.5f, false, -75.f}, {700.f, false, -75.f},
                          {511.f, true, 75.f}};
    down(at("Cream_Jar"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        move({c.x, 600.f});
        EXPECT_EQ(sprite("Cream_Brush")->isFlippedX(), c.flipped);
        EXPECT_NEAR(at("Brush_Dumy").x, c.x + c.reach, 1e-3);
        EXPECT_NEAR(at("Brush_Dumy").y, 530.f, 1e-3);
        EXPECT_EQ(at("Cream_Brush"), Vec2(c.x, 600.f)) << "the brush's anchor is under the finger";
    }
    up({511.f, 600.f});
}

// A patch foams by 8 a stroke (its slot by 0.009) and is complete at the 31st; the 18th complete
// patch finishes the foam: every patch full, one sparkle, a happy turn, and the brush finished.
TEST_F(SalonFaceTest, FoamPatchesFillAndTheEighteenthFinishesTheFoam) {
    down(at("Cream_Jar"));
    // The brush just beside patch 13 works that patch alone.
    const Vec2 finger = creamFingerFor(at(foam(13)) + Vec2(-20.f, 12.f));
    for (int stroke = 1; stroke <= 30; ++stroke) {
        scrub(finger);
        ASSERT_EQ(opacity(foam(13)), 8 * stroke);
    }
    EXPECT_NEAR(slot(foamSlot(13)), 30 * 0.009f, 1e-4);
    EXPECT_EQ(member("Bubble_Count"), 1);
    scrub(finger);
    EXPECT_EQ(opacity(foam(13)), 255);
    EXPECT_EQ(slot(foamSlot(13)), 1.f);
    EXPECT_EQ(member("Bubble_Count"), 2);
    EXPECT_GT(liveEffects("applying_mask.mp3"), 0);
    // More strokes on a full patch change nothing.
    for (int stroke = 0; stroke < 10; ++stroke) scrub(finger);
    EXPECT_EQ(member("Bubble_Count"), 2);

    int complete = 1;
    for (int k = 1; k <= kFoam && opacity("Cream_Brush") == 255; ++k) {
        scrubUntil(creamFingerFor(at(foam(k))), [&] { return opacity(foam(k)) == 255; });
        if (opacity("Cream_Brush") == 255) {
            int full = 0;
            for (int j = 1; j <= kFoam; ++j) full += opacity(foam(j)) == 255;
            ASSERT_LT(full, 18) << "18 patches full and the foam not finished";
            complete = full;
        }
    }
    EXPECT_EQ(opacity("Cream_Brush"), 254);
    EXPECT_EQ(complete, 17);
    for (int k = 1; k <= kFoam; ++k) {
        EXPECT_EQ(opacity(foam(k)), 255) << k;
        EXPECT_EQ(slot(foamSlot(k)), 1.f) << k;
    }
    EXPECT_EQ(member("Bubble_Count"), 0);
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 1);
    EXPECT_EQ(prince()->currentAnimation(0), "Happy");
    letGo();
    EXPECT_EQ(liveEffects("applying_mask.mp3"), 0);
}

// Let go far from home, a tool glides back in 0.001 s per point; meanwhile (and while the next
// tool slides in) nothing can be picked. The finished jar leaves and the razor slides in.
TEST_F(SalonFaceTest, AToolGlidingHomeOrSlidingInCannotBePicked) {
    ASSERT_NO_FATAL_FAILURE(foamFace());
    const Vec2 jar = at("Cream_Jar");
    const Vec2 release = jar - Vec2(600.f, 0.f);  // 0.6 s from home
    letGo(release);
    engine::Sprite* brush = sprite("Cream_Brush");
    h().wait(0.3);
    EXPECT_NEAR(brush->position().x, jar.x - 300.f, 17.f) << "halfway home after half the time (give or take a frame)";
    down(jar);
    EXPECT_EQ(selectedTool(), 0) << "the jar gave its brush again";
    up(jar);

    // The razor slides in (opacity 254) and can be picked the moment it is ready.
    ASSERT_TRUE(waitUntil([&] { return at("Razor_Tool").x < 1150.f; }, 2.0));  // on screen
    int tries = 0;
    for (; opacity("Razor_Tool") == 254 && tries < 100; ++tries) {
        down(at("Razor_Tool"));
        EXPECT_EQ(selectedTool(), 0);
        up(at("Razor_Tool"));
    }
    EXPECT_GT(tries, 5);
    ASSERT_TRUE(waitReady("Razor_Tool", 1.0));
    EXPECT_NEAR(at("Razor_Tool").x, 950.86f, 1e-2);
    EXPECT_GT(at("Cream_Jar").x, 1024.f) << "the jar has left";
    const Vec2 razorHome = at("Razor_Tool");

    // The razor let go 400 points away glides back in 0.4 s, not pickable until home.
    down(razorHome);
    ASSERT_EQ(selectedTool(), 2);
    letGo(razorHome - Vec2(400.f, 0.f));
    h().wait(0.2);
    down(at("Razor_Tool"));
    EXPECT_EQ(selectedTool(), 0) << "picked while gliding home";
    up(at("Razor_Tool"));
    h().wait(0.25);
    EXPECT_EQ(at("Razor_Tool"), razorHome);
    down(razorHome);
    EXPECT_EQ(selectedTool(), 2);
    up(razorHome);
}

// The prince twitches at most once in a row on one side: the razor's tag blocks another twitch
// on that side until one on the other side has played.
TEST_F(SalonFaceTest, TheRazorsTwitchWaitsForTheOtherSide) {
    ASSERT_NO_FATAL_FAILURE(foamFace());
    letGo();
    ASSERT_TRUE(waitReady("Razor_Tool"));
    down(at("Razor_Tool"));
    // Blade on the face, clear of the foam patches, left and right of the middle.
    const Vec2 left = fingerFor({430.f, 500.f}, kRazorReach);
    const Vec2 right = fingerFor({600.f, 500.f}, kRazorReach);
    // Counts the twitches `moves` strokes at `finger` start, letting each play out first.
    auto twitchesOn = [&](Vec2 finger, int moves) {
        int twitches = 0;
        for (int i = 0; i < moves; ++i) {
            const bool before = twitching();
            scrub(finger);
            if (!before && twitching()) {
                ++twitches;
                h().wait(1.2);
                EXPECT_FALSE(twitching()) << "the idle did not come back";
            }
        }
        return twitches;
    };
    EXPECT_EQ(twitchesOn(left, 300), 1);
    EXPECT_EQ(sprite("Razor_Tool")->tag(), 2);
    EXPECT_EQ(twitchesOn(right, 300), 1);
    EXPECT_EQ(sprite("Razor_Tool")->tag(), 1);
    EXPECT_EQ(twitchesOn(left, 300), 1);
    for (int k = 1; k <= kFoam; ++k) EXPECT_EQ(opacity(foam(k)), 255) << "the blade shaved patch " << k;
    up(left);
}

// A patch shaves by 5 a stroke and is gone at the 48th (below 20), counted once: strokes over a
// shaved patch neither count it again nor bring it back. The razor works patches 5 to 20 only,
// and the 14th shaved patch finishes the shave.
TEST_F(SalonFaceTest, AShavedPatchCountsOnceAndTheFourteenthFinishesTheShave) {
    ASSERT_NO_FATAL_FAILURE(foamFace());
    letGo();
    ASSERT_TRUE(waitReady("Razor_Tool"));
    down(at("Razor_Tool"));
    // The blade just beside patch 13 works that patch alone.
    const Vec2 finger = fingerFor(at(foam(13)) + Vec2(-20.f, 12.f), kRazorReach);
    for (int stroke = 1; stroke <= 47; ++stroke) {
        scrub(finger);
        ASSERT_EQ(opacity(foam(13)), 255 - 5 * stroke);
    }
    EXPECT_NEAR(slot("Beard_2"), 1.f - 47 * 0.002f, 1e-4);
    EXPECT_NEAR(slot(foamSlot(13)), 1.f - 47 * 0.009f, 1e-4);
    scrub(finger);
    EXPECT_EQ(opacity(foam(13)), 0);
    EXPECT_EQ(slot(foamSlot(13)), 0.f);
    EXPECT_EQ(member("Bubble_Count"), 1);
    for (int stroke = 0; stroke < 100; ++stroke) scrub(finger);
    EXPECT_EQ(opacity(foam(13)), 0);
    EXPECT_EQ(member("Bubble_Count"), 1);

    // Patch 1 lies in the razor's path but not in its range.
    scrubUntil(fingerFor(at(foam(1)), kRazorReach), [] { return false; }, 60);
    EXPECT_EQ(opacity(foam(1)), 255);

    int shaved = 1;
    for (int k = 5; k <= 19 && opacity("Razor_Tool") == 255; ++k) {
        scrubUntil(fingerFor(at(foam(k)), kRazorReach), [&] { return opacity(foam(k)) == 0; });
        int gone = 0;
        for (int j = 5; j <= kFoam; ++j) gone += opacity(foam(j)) == 0;
        if (opacity("Razor_Tool") == 255) {
            ASSERT_LT(gone, 14);
        }
        shaved = gone;
    }
    EXPECT_EQ(opacity("Razor_Tool"), 254);
    EXPECT_EQ(shaved, 16) << "finishing clears every patch of the razor's range";
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(opacity(foam(k)), 255) << "left for the towel: " << k;
    EXPECT_EQ(member("Bubble_Count"), 0);
}

// The face towel wipes the four patches the razor left; the fourth finishes it. On release it
// leaves and the bowl slides in; the bowl gives its brush only once ready.
TEST_F(SalonFaceTest, TheTowelWipesTheLastFourAndTheBowlIsReadyOnlyAfterSlidingIn) {
    ASSERT_NO_FATAL_FAILURE(playThrough(2));
    ASSERT_NO_FATAL_FAILURE(wipeFace());
    EXPECT_EQ(member("Bubble_Count"), 0);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(slot(foamSlot(k)), 0.f) << k;
    EXPECT_GT(liveEffects("towel.mp3"), 0);
    letGo();
    EXPECT_EQ(liveEffects("towel.mp3"), 0);

    ASSERT_TRUE(waitUntil([&] { return at("Mask_Bowl").x < 1000.f; }, 2.0));
    ASSERT_GT(at("Mask_Bowl").x, 851.f) << "still on its way";
    down(at("Mask_Bowl"));
    EXPECT_EQ(selectedTool(), 0) << "the bowl gave its brush on the way in";
    up(at("Mask_Bowl"));
    ASSERT_TRUE(waitUntil([&] { return opacity("Bowl_Brush") == 255; }, 1.0));
    EXPECT_NEAR(at("Mask_Bowl").x, 850.f, 1e-2);
    down(at("Mask_Bowl"));
    EXPECT_EQ(selectedTool(), 4);
    up(at("Mask_Bowl"));
}

// The mask: 250 strokes over the face with the eyes closed; the eyes open on release. Once the
// mask is done, the bowl gives no brush again, so the plate slides in once and pulses once.
TEST_F(SalonFaceTest, TheMaskTakesTwoHundredFiftyStrokesAndTheBowlIsDoneAfter) {
    ASSERT_NO_FATAL_FAILURE(playThrough(3));
    ASSERT_TRUE(waitUntil([&] { return opacity("Bowl_Brush") == 255; }, 4.0));
    down(at("Mask_Bowl"));
    EXPECT_EQ(prince()->currentAnimation(5), "Idle_eyeclose");
    EXPECT_TRUE(prince()->currentAnimation(1).empty());
    const Vec2 finger = fingerFor(kMaskSpot, kMaskReach);
    for (int stroke = 1; stroke < 250; ++stroke) {
        scrub(finger);
        ASSERT_EQ(opacity("Fase_Mask"), stroke);
    }
    EXPECT_NEAR(slot("phase1mask"), 249 * 0.003f, 1e-3);
    EXPECT_EQ(opacity("Bowl_Brush"), 255);
    scrub(finger);
    EXPECT_EQ(opacity("Bowl_Brush"), 254);
    EXPECT_EQ(slot("phase1mask"), 1.f);
    for (int stroke = 0; stroke < 10; ++stroke) scrub(finger);
    EXPECT_EQ(opacity("Fase_Mask"), 250);
    letGo();
    EXPECT_EQ(prince()->currentAnimation(1), "Idle") << "the eyes open again";

    // Between the brush's return and the bowl's leaving, a touch on the bowl takes nothing.
    h().wait(0.35);
    ASSERT_LT(at("Mask_Bowl").x, 1000.f);
    down(at("Mask_Bowl"));
    EXPECT_EQ(selectedTool(), 0);
    letGo();
    ASSERT_TRUE(waitReady("Cucumber_Tool"));
    h().wait(0.5);
    EXPECT_NEAR(at("Cucumber_Tool").x, 900.86f, 1e-2);
    EXPECT_EQ(sprite("Cucumber_Tool")->numberOfRunningActions(), 1u) << "one pulse";
}

// The slices: let go away from the eyes, a slice goes back to the plate and its picture comes
// back; one slice stays on the eye it touches, and with one on the prince keeps his eyes closed.
// The plate cannot be picked while it slides in; both slices on hand over to the shampoo.
TEST_F(SalonFaceTest, SlicesGoBackToThePlateOrStayOnTheEyes) {
    ASSERT_NO_FATAL_FAILURE(playThrough(4));
    ASSERT_TRUE(waitUntil([&] { return at("Cucumber_Tool").x < 1100.f; }, 3.0));
    ASSERT_NE(opacity("Cucumber_Tool"), 255);
    down(at("Cucumber_Tool"));
    EXPECT_EQ(selectedTool(), 0) << "the plate gave a slice on the way in";
    up(at("Cucumber_Tool"));
    ASSERT_TRUE(waitReady("Cucumber_Tool"));
    const Vec2 plate = at("Cucumber_Tool");

    // Away from the eyes and back.
    down(plate);
    EXPECT_FALSE(sprite("Cucumber_Thumb1")->isVisible());
    EXPECT_EQ(prince()->currentAnimation(5), "Idle_eyeclose");
    letGo(plate - Vec2(300.f, 0.f));
    EXPECT_EQ(selectedTool(), 0);
    h().wait(0.35);
    EXPECT_EQ(at("Cucumber_Slice"), plate);
    EXPECT_FALSE(sprite("Cucumber_Slice")->isVisible());
    EXPECT_TRUE(sprite("Cucumber_Thumb1")->isVisible());
    EXPECT_EQ(member("Cucumber_Put"), 0);
    EXPECT_EQ(prince()->currentAnimation(1), "Idle") << "no slice on: the eyes open";

    // The first slice onto the right-hand eye (the second eye area) stays there.
    down(plate);
    move(at("Dumy_Eye2"));
    EXPECT_EQ(selectedTool(), 0);
    EXPECT_EQ(sprite("Dumy_Eye2")->tag(), 1);
    EXPECT_EQ(slot("phase1cucumberuse2"), 1.f);
    EXPECT_EQ(slot("phase1cucumberuse"), 0.f);
    EXPECT_EQ(member("Cucumber_Put"), 1);
    move(at("Dumy_Eye1"));
    EXPECT_EQ(slot("phase1cucumberuse"), 0.f) << "the rest of that touch does nothing";
    up(at("Dumy_Eye1"));

    // The second slice let go away: eyes stay closed, the second picture comes back.
    down(plate);
    EXPECT_FALSE(sprite("Cucumber_Thumb2")->isVisible());
    letGo(plate - Vec2(200.f, 0.f));
    h().wait(0.3);
    EXPECT_TRUE(sprite("Cucumber_Thumb2")->isVisible());
    EXPECT_FALSE(sprite("Cucumber_Thumb1")->isVisible());
    EXPECT_EQ(prince()->currentAnimation(5), "Idle_eyeclose");
    EXPECT_TRUE(prince()->currentAnimation(1).empty());

    // The hint now points at the bare eye only.
    down(plate);
    EXPECT_EQ(member("Hint_Mode"), 3);
    h().step(2);
    EXPECT_NEAR(at("Hand_Hint").x, at("Dumy_Eye1").x + 30.f, 1e-2);
    move(at("Dumy_Eye1"));
    EXPECT_EQ(member("Cucumber_Put"), 3);
    EXPECT_EQ(opacity("Cucumber_Tool"), 254);
    EXPECT_EQ(member("Zoom_Target"), 6);
    up(at("Dumy_Eye1"));
    ASSERT_TRUE(waitReady("Shampoo_Tool", 2.0));
    EXPECT_NEAR(at("Shampoo_Tool").x, 890.f, 1e-2);
    EXPECT_GT(at("Cucumber_Tool").x, 1024.f);
}

}  // namespace
}  // namespace game_test
