// Shaving: the razor that may be taken only once it has slid in, the dabs it wipes, the two
// hairs it fades, its sound and hint, its glide home, and the next button it uncovers.
#include <cmath>
#include <set>

#include "tests/game/hair_remove/hair_fixture.h"

namespace game_test {
namespace {

class ShaveTest : public HairTest {
protected:
    // Where the razor parks once it has slid in, and where the next button stands, in layer
    // space on the screen launched.
    static Vec2 razorHome() { return {kRazorHome.x + static_cast<float>(iphonPos), kRazorHome.y}; }
    static Vec2 nextButtonAt() { return {978.73f + static_cast<float>(iphonPos), 716.45f}; }

    // Every dab is creamed and untouched by the razor.
    bool everyDabStillCreamed() const { return everyDabIs(255, 1); }
};

// From the brush's release until the razor has arrived, touches on the razor take nothing: no
// tap sound, it does not follow the finger and a stroke over the legs wipes no dab. The frame
// it arrives it can be taken.
TEST_F(ShaveTest, TheRazorCannotBeTakenUntilItHasSlidIn) {
    launchHair();
    ASSERT_NO_FATAL_FAILURE(pickBrushAndCream());
    engine::Sprite* razor = sprite("Razor_Tool");
    const Vec2 release = sprite("Cream_Jar")->position() - Vec2(300.f, 0.f);  // 0.3 s from home
    move(release);
    up(release);

    const Vec2 onLegs = razorFingerFor(dab(60)->position());
    auto triesToTake = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(razor->opacity(), 254);
        const int taps = timesPlayed("tap.mp3");
        const Vec2 at = razor->position();
        down(at);
        move(onLegs);
        move(onLegs + Vec2(1, 0));
        EXPECT_EQ(timesPlayed("tap.mp3"), taps);
        EXPECT_GT(razor->position().distance(onLegs), 100.f);
        EXPECT_TRUE(everyDabStillCreamed());
        EXPECT_EQ(sprite("Leg_Hair_Front")->opacity(), 255);
        up(onLegs);
    };
    // The glide home takes 0.3 s, the slide in 1 s.
    h().wait(0.3 + 0.2);
    triesToTake("early in the slide");
    h().wait(0.4);
    triesToTake("midway");
    ASSERT_TRUE(waitUntil([&] { return razor->position().x - razorHome().x < 10.f; }, 1.0));
    triesToTake("on the last frame of the slide");

    ASSERT_TRUE(waitUntil([&] { return razor->opacity() == 255; }, 0.2));
    const int taps = timesPlayed("tap.mp3");
    pickRazor();
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    move(onLegs);
    EXPECT_EQ(razor->position(), onLegs);
    EXPECT_FALSE(everyDabStillCreamed());
    up(onLegs);
}

// A creamed dab (255) is gone at the razor's first pass over it: every dab under the working
// area goes to 0, is marked shaved and moves to z 5; the others keep their cream. Passing over
// shaved dabs again and again neither brings them back nor counts them again, so it never
// completes the shaving.
TEST_F(ShaveTest, ADabIsGoneAtTheFirstPassAndCountsOnce) {
    launchHair();
    ASSERT_NO_FATAL_FAILURE(creamAndWaitForRazor());
    engine::AudioEngine::instance().clearRecord();  // the creaming's own sparkle
    pickRazor();
    for (int target : {131, 60, 117, 1}) {
        SCOPED_TRACE("dab " + std::to_string(target));
        const Vec2 centre = dab(target)->position();
        const Rect area = workAreaAt(centre);
        std::set<int> under;
        std::vector<int> before(kDabs + 1);
        for (int i = 1; i <= kDabs; ++i) {
            before[i] = dab(i)->tag();
            if (area.intersectsRect(dab(i)->boundingBox())) under.insert(i);
        }
        ASSERT_TRUE(under.count(target));
        move(razorFingerFor(centre));
        for (int i = 1; i <= kDabs; ++i) {
            if (under.count(i)) {
                EXPECT_EQ(dab(i)->opacity(), 0) << "dab " << i;
                EXPECT_EQ(dab(i)->tag(), 2) << "dab " << i;
                EXPECT_EQ(dab(i)->localZOrder(), 5) << "dab " << i;
            } else if (before[i] == 1) {
                EXPECT_EQ(dab(i)->opacity(), 255) << "dab " << i;
                EXPECT_EQ(dab(i)->tag(), 1) << "dab " << i;
                EXPECT_EQ(dab(i)->localZOrder(), 0) << "dab " << i;
            }
        }
    }
    const int shaved = dabsTagged(2);
    ASSERT_LT(shaved, 140);
    // 200 more passes over the same spots: 0 - 20 would wrap round to 236 if a shaved dab were
    // worked again, and each pass would count it anew.
    for (int pass = 0; pass < 50; ++pass)
        for (int target : {131, 60, 117, 1}) move(razorFingerFor(dab(target)->position() + Vec2(pass % 2, 0)));
    EXPECT_EQ(dabsTagged(2), shaved);
    EXPECT_FALSE(shavingComplete());
    EXPECT_EQ(sprite("Razor_Tool")->opacity(), 255);
    EXPECT_FALSE(playedEffect("object_tap_sparkle.mp3"));
    for (int i = 1; i <= kDabs; ++i)
        if (dab(i)->tag() == 2) {
            EXPECT_EQ(dab(i)->opacity(), 0) << "dab " << i;
        }
    up(razorFingerFor(dab(1)->position()));
}

// The near-leg hair fades by 3 a stroke and vanishes at 25 or less (77 strokes: 27, then 24 -> 0);
// the far-leg hair fades by 10 and vanishes at 35 or less (22 strokes: 45, then 35 -> 0). A
// stroke over one hair leaves the other alone, and a vanished hair stays at 0.
TEST_F(ShaveTest, EachHairFadesInItsOwnStepsAndVanishesAtItsThreshold) {
    struct Case {
        const char* hair;
        const char* other;
        Vec2 centre;  // a working-area centre over this hair only
        int step;
        int strokes;  // the stroke that makes it vanish
    };
    const Case cases[] = {
        {"Leg_Hair_Front", "Leg_Hair_Back", {450.f, 400.f}, 3, 77},
        {"Leg_Hair_Back", "Leg_Hair_Front", {500.f, 130.f}, 10, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hair);
        launchHair();
        ASSERT_NO_FATAL_FAILURE(creamAndWaitForRazor());
        engine::Sprite* hair = sprite(c.hair);
        engine::Sprite* other = sprite(c.other);
        const Rect area = workAreaAt(c.centre);
        ASSERT_TRUE(area.intersectsRect(hair->boundingBox()));
        ASSERT_FALSE(area.intersectsRect(other->boundingBox()));

        pickRazor();
        for (int stroke = 1; stroke < c.strokes; ++stroke) {
            move(razorFingerFor(c.centre + Vec2(stroke % 2, 0)));
            ASSERT_EQ(hair->opacity(), 255 - c.step * stroke) << "stroke " << stroke;
        }
        EXPECT_GT(hair->opacity(), 0);
        move(razorFingerFor(c.centre));
        EXPECT_EQ(hair->opacity(), 0) << "stroke " << c.strokes;
        for (int stroke = 0; stroke < 5; ++stroke) move(razorFingerFor(c.centre + Vec2(stroke % 2, 0)));
        EXPECT_EQ(hair->opacity(), 0);
        EXPECT_EQ(other->opacity(), 255);
        EXPECT_FALSE(shavingComplete());
        up(razorFingerFor(c.centre));
    }
}

// The stroke that shaves the 140th dab completes the shaving even with ten dabs never touched:
// they are wiped too, the near-leg hair is cleared, the far-leg hair keeps what it had, both
// tools are finished, and one sparkle plays.
TEST_F(ShaveTest, TheHundredAndFortiethShavedDabCompletesItAndClearsTheRest) {
    launchHair();
    ASSERT_NO_FATAL_FAILURE(creamAndWaitForRazor());
    engine::AudioEngine::instance().clearRecord();  // the creaming's own sparkle
    const std::set<int> untouched = rightMostDabs(10);
    const std::vector<Vec2> placements = placementsAvoiding(untouched);
    ASSERT_FALSE(HasFailure());
    engine::Sprite* nearHair = sprite("Leg_Hair_Front");
    engine::Sprite* farHair = sprite("Leg_Hair_Back");

    pickRazor();
    bool completed = false;
    for (Vec2 centre : placements) {
        const Rect area = workAreaAt(centre);
        const int shavedBefore = dabsTagged(2);
        int shaving = 0;
        for (int i = 1; i <= kDabs; ++i)
            if (dab(i)->tag() == 1 && area.intersectsRect(dab(i)->boundingBox())) ++shaving;
        for (int u : untouched) ASSERT_EQ(dab(u)->opacity(), 255) << "dab " << u;
        ASSERT_FALSE(playedEffect("object_tap_sparkle.mp3"));
        // What the far hair will show after this stroke.
        int farAfter = farHair->opacity();
        if (farAfter != 0 && area.intersectsRect(farHair->boundingBox())) farAfter = farAfter - 10 <= 35 ? 0 : farAfter - 10;

        move(razorFingerFor(centre));
        if (shavedBefore + shaving >= 140) {
            EXPECT_TRUE(shavingComplete()) << "shaved " << shavedBefore + shaving;
            EXPECT_EQ(nearHair->opacity(), 0);
            EXPECT_EQ(farHair->opacity(), farAfter);
            completed = true;
            break;
        }
        ASSERT_FALSE(shavingComplete()) << "completed with only " << shavedBefore + shaving << " shaved";
        ASSERT_EQ(dabsTagged(2), shavedBefore + shaving);
        ASSERT_EQ(sprite("Razor_Tool")->opacity(), 255);
    }
    ASSERT_TRUE(completed);
    EXPECT_TRUE(everyDabIs(0, 2));
    EXPECT_EQ(sprite("Cream_Brush")->opacity(), 254);
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 1);
    // Strokes after completion change nothing: no second sparkle, the far hair keeps fading
    // only where the razor still touches it, the dabs stay wiped.
    move(razorFingerFor(dab(60)->position()));
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 1);
    EXPECT_TRUE(everyDabIs(0, 2));
    EXPECT_EQ(nearHair->opacity(), 0);
    up(razorFingerFor(dab(60)->position()));
}

// A plain sweep from the far leg up to the top of the near leg completes in one pass: the far
// hair, stroked only by the first row, is still visible when the shaving completes; the near
// hair, well visible until that stroke, is cleared at once.
TEST_F(ShaveTest, AfterAFullSweepTheFarHairKeepsItsOpacityAndTheNearHairIsClearedAtOnce) {
    launchHair();
    ASSERT_NO_FATAL_FAILURE(creamAndWaitForRazor());
    engine::Sprite* farHair = sprite("Leg_Hair_Back");
    engine::Sprite* nearHair = sprite("Leg_Hair_Front");
    int farStrokes = 0, nearBefore = 0;
    pickRazor();
    ASSERT_NO_FATAL_FAILURE(shaveUntilDone([&](Vec2 centre) {
        if (workAreaAt(centre).intersectsRect(farHair->boundingBox())) ++farStrokes;
        nearBefore = nearHair->opacity();
    }));
    ASSERT_GT(farStrokes, 0);
    ASSERT_LT(farStrokes, 22);
    EXPECT_EQ(farHair->opacity(), 255 - 10 * farStrokes);
    EXPECT_GT(nearBefore, 28) << "the near hair would have faded by itself";
    EXPECT_EQ(nearHair->opacity(), 0);
    up(razorFingerFor(dab(1)->position()));
}

// The razor sound and the hand hint follow where the previous move left the razor's working
// area: picking starts the hint; the first move onto the legs changes nothing yet, the next one
// stops the hint and starts the sound (once, looped); a move off the legs leaves it on for one
// move more; letting go stops it.
TEST_F(ShaveTest, TheRazorSoundAndHintFollowThePreviousMove) {
    launchHair();
    ASSERT_NO_FATAL_FAILURE(creamAndWaitForRazor());
    engine::Sprite* hint = sprite("Hand_Hint");
    const Vec2 onLegs = razorFingerFor(sprite("Leg_Hair_Area")->position());
    const Vec2 offLegs = razorFingerFor({900.f, 650.f});
    ASSERT_FALSE(workAreaAt({900.f, 650.f}).intersectsRect(sprite("Leg_Hair_Area")->boundingBox()));

    pickRazor();
    h().step(2);
    EXPECT_GT(hint->numberOfRunningActions(), 0u);
    EXPECT_TRUE(hint->isVisible());

    const struct {
        Vec2 finger;
        int live;
        int started;
        bool hinting;
    } steps[] = {
        {onLegs, 0, 0, true},  {onLegs + Vec2(10, 0), 1, 1, false}, {onLegs, 1, 1, false}, {offLegs, 1, 1, false},
        {offLegs, 0, 1, false}, {onLegs, 0, 1, false},               {onLegs, 1, 2, false},
    };
    for (const auto& s : steps) {
        move(s.finger);
        const std::string where = std::to_string(s.finger.x) + "," + std::to_string(s.finger.y);
        EXPECT_EQ(liveEffects("Velmo_razer.mp3"), s.live) << where;
        EXPECT_EQ(timesPlayed("Velmo_razer.mp3"), s.started) << where;
        EXPECT_EQ(hint->numberOfRunningActions() > 0, s.hinting) << where;
    }
    for (const auto& e : engine::AudioEngine::instance().state().effects)
        if (e.file == "Velmo_razer.mp3") {
            EXPECT_TRUE(e.loop);
        }
    up(onLegs);
    EXPECT_EQ(liveEffects("Velmo_razer.mp3"), 0);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(hint->numberOfRunningActions(), 0u);
}

// A released razor glides back to where it parks in 0.001 s per point of distance (a release
// 500 points away takes 0.5 s), and can be taken again from there.
TEST_F(ShaveTest, TheRazorGlidesHomeAtAThousandthOfASecondPerPoint) {
    launchHair();
    ASSERT_NO_FATAL_FAILURE(creamAndWaitForRazor());
    engine::Sprite* razor = sprite("Razor_Tool");
    const Vec2 home = razorHome();
    for (Vec2 offset : {Vec2(-500.f, 0.f), Vec2(-300.f, 400.f), Vec2(-120.f, -50.f)}) {
        const float distance = offset.length();
        SCOPED_TRACE(distance);
        pickRazor();
        move(home + offset);
        up(home + offset);  // the frame that ends the touch is the glide's first
        int frames = 0;
        while (razor->position().distance(home) > 0.01f && frames < 600) {
            h().step();
            ++frames;
        }
        EXPECT_NEAR(frames, distance * 0.001 * 60, 1.0);
        EXPECT_EQ(razor->opacity(), 255);
    }
}

// The next button cannot be hit before the shaving is done and the razor let go: at scale 0 its
// rectangle has no width, so a tap right where it stands does nothing (no tap sound, no scene
// change) at the start, with the razor ready, with the shaving complete and the razor still
// held, and while the released razor glides home. Then it grows, pulses, and a tap opens the
// salon.
TEST_F(ShaveTest, TheNextButtonLeadsToTheSalonOnlyOnceRevealed) {
    launchHair();
    engine::Sprite* next = sprite("Next_Button");
    auto tapDoesNothing = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FLOAT_EQ(next->scaleX(), 0.f);
        const int taps = timesPlayed("tap.mp3");
        tap(nextButtonAt());
        h().step(2);
        EXPECT_EQ(sceneName(), "Hair_Remove");
        EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    };
    tapDoesNothing("at the start");
    ASSERT_NO_FATAL_FAILURE(creamAndWaitForRazor());
    tapDoesNothing("with the razor ready");

    pickRazor();
    ASSERT_NO_FATAL_FAILURE(shaveUntilDone());
    h().wait(0.5);
    EXPECT_FLOAT_EQ(next->scaleX(), 0.f) << "shaving complete, razor still held";
    // 450 points from home: the razor glides back for 0.45 s before the button starts growing.
    const Vec2 release = razorHome() + Vec2(-450.f, 0.f);
    move(release);
    up(release);
    h().wait(0.1);
    // The finished razor cannot be taken again on its way.
    const int taps = timesPlayed("tap.mp3");
    down(sprite("Razor_Tool")->position());
    move({600.f, 400.f});
    EXPECT_NE(sprite("Razor_Tool")->position(), Vec2(600.f, 400.f));
    up({600.f, 400.f});
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    tapDoesNothing("while the razor glides home");

    // Then it leaves to the right, and the button grows.
    ASSERT_TRUE(waitUntil([&] { return sprite("Razor_Tool")->numberOfRunningActions() == 0; }, 2.0));
    EXPECT_NEAR(sprite("Razor_Tool")->position().x, 1340.86f + static_cast<float>(iphonPos), 0.01f);

    // Revealed, it pulses between 0.8 and 1 of the design scale.
    EXPECT_GT(next->numberOfRunningActions(), 0u);
    EXPECT_GE(next->scaleX(), 0.8f - 1e-4f);
    EXPECT_LE(next->scaleX(), 1.f + 1e-4f);
    tap(nextButtonAt());
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    h().step();
    EXPECT_EQ(sceneName(), "Prince_Salon");
}

// On a wide screen the razor parks, returns to, and leaves from a place 167 points further right
// in the squeezed layer (still on screen), the next button stands at the right edge, and the whole shave leads on.
TEST_F(ShaveTest, OnAWideScreenTheRazorAndTheNextButtonKeepToTheRightEdge) {
    launchHair(1920, 1080);
    ASSERT_TRUE(isIphone5);
    ASSERT_EQ(iphonPos, 167);
    ASSERT_NO_FATAL_FAILURE(creamAndWaitForRazor());
    engine::Sprite* razor = sprite("Razor_Tool");
    EXPECT_NEAR(razor->position().x, 950.86f + 167.f, 0.01f);
    const Vec2 razorOnScreen = onScreen(razor->position());
    EXPECT_GT(razorOnScreen.x, 0.f);
    EXPECT_LT(razorOnScreen.x, 1024.f);
    // Let go early, it glides back there.
    pickRazor();
    move({600.f, 500.f});
    up({600.f, 500.f});
    ASSERT_TRUE(waitUntil([&] { return razor->numberOfRunningActions() == 0; }, 2.0));
    EXPECT_NEAR(razor->position().x, 950.86f + 167.f, 0.01f);
    EXPECT_NEAR(razor->position().y, 215.95f, 0.01f);

    pickRazor();
    ASSERT_NO_FATAL_FAILURE(shaveUntilDone());
    move(razorHome() - Vec2(200.f, 0.f));
    up(razorHome() - Vec2(200.f, 0.f));
    ASSERT_TRUE(waitUntil([&] { return razor->numberOfRunningActions() == 0; }, 2.0));
    EXPECT_NEAR(razor->position().x, 1340.86f + 167.f, 0.01f);
    EXPECT_GT(onScreen(razor->position()).x, 1024.f) << "off the right edge";

    const Vec2 nextOnScreen = onScreen(nextButtonAt());
    EXPECT_GT(nextOnScreen.x, 950.f);
    EXPECT_LT(nextOnScreen.x, 1024.f);
    tap(nextButtonAt());
    h().step();
    EXPECT_EQ(sceneName(), "Prince_Salon");
}

}  // namespace
}  // namespace game_test
