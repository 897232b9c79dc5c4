// Creaming: the brush taken from the jar, the foam dabs it raises, the cream sound, the glide home
// and the hand-over to the razor.
#include <set>

#include "tests/game/hair_remove/hair_fixture.h"

namespace game_test {
namespace {

class CreamTest : public HairTest {};

TEST_F(CreamTest, TheBrushGlidesHomeAtAThousandthOfASecondPerPoint) {
    struct Case {
        float distance;
    };
    for (const Case c : {Case{500.f}, Case{100.f}, Case{250.f}}) {
        SCOPED_TRACE(c.distance);
        launchHair();
        engine::Sprite* brush = sprite("Cream_Brush");
        engine::Sprite* inJar = sprite("Jar_Brush");
        const Vec2 home = sprite("Cream_Jar")->position();
        const Vec2 release = home - Vec2(c.distance, 0.f);
        down(home);
        move(release);
        EXPECT_TRUE(brush->isVisible());
        EXPECT_FALSE(inJar->isVisible());
        up(release);  // the frame that ends the touch is the glide's first

        const double seconds = c.distance * 0.1 / 100.0;
        const int total = static_cast<int>(std::lround(seconds * 60));
        // Halfway through the glide's frames the brush has covered that share of the way,
        // within one frame's step.
        const int half = total / 2;
        h().step(half);
        const float covered = c.distance * static_cast<float>(half) / static_cast<float>(total);
        EXPECT_NEAR(brush->position().x, release.x + covered, c.distance / total + 1);

        int frames = half;
        while (brush->position().distance(home) > 0.01f && frames < 600) {
            h().step();
            ++frames;
        }
        EXPECT_NEAR(frames, seconds * 60, 1.0);
        // Arrived: it hides and the brush in the jar shows again, in the same frame or the next.
        h().step();
        EXPECT_FALSE(brush->isVisible());
        EXPECT_TRUE(inJar->isVisible());
    }
}

TEST_F(CreamTest, TheJarIsRefusedWhileTheBrushGlidesHomeAndTakenAfter) {
    launchHair();
    engine::Sprite* brush = sprite("Cream_Brush");
    const Vec2 home = sprite("Cream_Jar")->position();
    const Vec2 far = home - Vec2(500.f, 0.f);
    const Vec2 elsewhere{800.f, 600.f};
    down(home);
    move(far);
    up(far);
    h().step(5);
    ASSERT_GT(brush->numberOfRunningActions(), 0u);

    // A touch on the jar now takes nothing: no tap sound, and the brush does not follow.
    const int taps = timesPlayed("tap.mp3");
    down(home);
    move(elsewhere);
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    EXPECT_NE(brush->position(), elsewhere);
    up(elsewhere);

    ASSERT_TRUE(waitUntil([&] { return brush->numberOfRunningActions() == 0; }, 1.0));
    down(home);
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    EXPECT_TRUE(brush->isVisible());
    EXPECT_FALSE(sprite("Jar_Brush")->isVisible());
    move(elsewhere);
    EXPECT_EQ(brush->position(), elsewhere);
    up(elsewhere);
}

TEST_F(CreamTest, TouchesAwayFromTheToolsMoveNothing) {
    launchHair();
    const Vec2 brushAt = sprite("Cream_Brush")->position();
    const Vec2 onLegs = brushFingerFor(dab(60)->position());
    down({600.f, 650.f});
    move(onLegs);
    up(onLegs);
    EXPECT_EQ(sprite("Cream_Brush")->position(), brushAt);
    EXPECT_EQ(dabsTagged(0), kDabs);
    EXPECT_EQ(dab(60)->opacity(), 0);
    EXPECT_EQ(liveEffects("applying_mask.mp3"), 0);
}

TEST_F(CreamTest, TheCreamSoundFollowsTheBrushOnAndOffTheLegsOneAtATime) {
    launchHair();
    const Vec2 onLegs = brushFingerFor(sprite("Leg_Hair_Area")->position());
    const Vec2 offLegs{900.f, 700.f};
    ASSERT_FALSE(workAreaAt(offLegs + kBrushReach).intersectsRect(sprite("Leg_Hair_Area")->boundingBox()));

    down(sprite("Cream_Jar")->position());
    EXPECT_EQ(liveEffects("applying_mask.mp3"), 0);
    // On, on again, off, on, on: it starts twice and never overlaps itself.
    const struct {
        Vec2 finger;
        int live;
        int started;
    } steps[] = {
        {onLegs, 1, 1}, {onLegs + Vec2(20, 0), 1, 1}, {offLegs, 0, 1}, {onLegs, 1, 2}, {onLegs - Vec2(20, 10), 1, 2},
    };
    for (const auto& s : steps) {
        move(s.finger);
        EXPECT_EQ(liveEffects("applying_mask.mp3"), s.live) << s.finger.x << "," << s.finger.y;
        EXPECT_EQ(timesPlayed("applying_mask.mp3"), s.started) << s.finger.x << "," << s.finger.y;
    }
    for (const auto& e : engine::AudioEngine::instance().state().effects)
        if (e.file == "applying_mask.mp3") {
            EXPECT_TRUE(e.loop);
        }
    // Letting go on the legs stops it too.
    up(onLegs);
    EXPECT_EQ(liveEffects("applying_mask.mp3"), 0);
}

TEST_F(CreamTest, ADabTakesFourStrokesAndStaysFinished) {
    launchHair();
    engine::Sprite* target = dab(131);  // the top of the near leg
    const Vec2 finger = brushFingerFor(target->position());
    down(sprite("Cream_Jar")->position());
    for (int stroke = 1; stroke <= 3; ++stroke) {
        move(finger + Vec2(stroke % 2, 0));  // a real move each time
        EXPECT_EQ(target->opacity(), 50 * stroke);
        EXPECT_EQ(target->tag(), 0);
    }
    move(finger);
    EXPECT_EQ(target->opacity(), 255);
    EXPECT_EQ(target->tag(), 1);
    // More strokes leave a finished dab alone (no wrap-around of its opacity).
    for (int stroke = 0; stroke < 4; ++stroke) move(finger + Vec2(stroke % 2, 0));
    EXPECT_EQ(target->opacity(), 255);
    EXPECT_FALSE(creamingComplete());
    up(finger);
}

// Leaves the ten right-most dabs untouched and creams the others one working-area placement at a
// time, predicting from the dabs each placement overlaps how many it finishes.
TEST_F(CreamTest, CreamingCompletesAtTheHundredAndFortiethDabAndFillsTheRest) {
    launchHair();
    const std::set<int> untouched = rightMostDabs(10);
    // For every other dab a working-area centre that overlaps it but none of the untouched ten.
    const std::vector<Vec2> placements = placementsAvoiding(untouched);
    ASSERT_FALSE(HasFailure());

    down(sprite("Cream_Jar")->position());
    bool completed = false;
    for (int pass = 0; pass < 5 && !completed; ++pass)
        for (Vec2 centre : placements) {
            const Rect area = workAreaAt(centre);
            int finishedBefore = dabsTagged(1), finishing = 0;
            for (int i = 1; i <= kDabs; ++i)
                if (dab(i)->tag() != 1 && dab(i)->opacity() == 150 && area.intersectsRect(dab(i)->boundingBox())) ++finishing;
            for (int u : untouched) ASSERT_EQ(dab(u)->opacity(), 0) << "dab " << u;
            ASSERT_FALSE(playedEffect("object_tap_sparkle.mp3"));

            move(brushFingerFor(centre));
            if (finishedBefore + finishing >= 140) {
                EXPECT_TRUE(creamingComplete()) << "finished " << finishedBefore + finishing;
                completed = true;
                break;
            }
            ASSERT_FALSE(creamingComplete()) << "completed with only " << finishedBefore + finishing << " finished";
            ASSERT_EQ(dabsTagged(1), finishedBefore + finishing);
        }
    ASSERT_TRUE(completed);
    EXPECT_TRUE(everyDabIs(255, 1));
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 1);
    // Further strokes change nothing and do not complete it again.
    move(brushFingerFor(dab(60)->position()));
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 1);
    EXPECT_TRUE(everyDabIs(255, 1));
}

TEST_F(CreamTest, ReleasingTheFinishedBrushSendsTheJarOffAndBringsTheRazorIn) {
    launchHair();
    ASSERT_NO_FATAL_FAILURE(pickBrushAndCream());
    engine::Sprite* jar = sprite("Cream_Jar");
    engine::Sprite* razor = sprite("Razor_Tool");
    const Vec2 jarHome = jar->position();
    const Vec2 release = jarHome - Vec2(300.f, 0.f);  // 0.3 s from home
    move(release);
    up(release);
    EXPECT_EQ(jar->position(), jarHome);
    EXPECT_EQ(razor->opacity(), 254);

    // The glide home takes 0.3 s; then both slide for 1 s. Halfway through the slide the razor
    // is on screen but cannot be taken.
    h().wait(0.3 + 0.5);
    EXPECT_GT(razor->position().x, kRazorHome.x + 1);
    EXPECT_LT(razor->position().x, 1412.34f - 1);
    EXPECT_GT(jar->position().x, jarHome.x + 1);
    EXPECT_EQ(razor->opacity(), 254);
    const int taps = timesPlayed("tap.mp3");
    const Vec2 razorAt = razor->position();
    down(razorAt);
    move(razorAt - Vec2(200, 0));
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    EXPECT_GT(razor->position().x, razorAt.x - 100);  // still sliding in, not following the finger
    up(razorAt - Vec2(200, 0));

    ASSERT_TRUE(waitUntil([&] { return razor->opacity() == 255; }, 1.0));
    EXPECT_NEAR(razor->position().x, kRazorHome.x, 0.01);
    EXPECT_NEAR(razor->position().y, kRazorHome.y, 0.01);
    EXPECT_NEAR(jar->position().x, 1300.86f, 0.01);
    EXPECT_NEAR(jar->position().y, release.y, 0.01);
    // Ready, it pulses; the brush can no longer be had.
    h().wait(0.1);
    EXPECT_LT(razor->scaleX(), 1.f);
    EXPECT_GT(razor->numberOfRunningActions(), 0u);
    EXPECT_TRUE(creamingComplete());

    // Now a touch takes it: the pulse ends at the design scale and it follows the finger.
    pickRazor();
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    EXPECT_EQ(razor->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(razor->scaleX(), 1.f);
    move({600.f, 500.f});
    EXPECT_EQ(razor->position(), Vec2(600.f, 500.f));
    up({600.f, 500.f});
}

}  // namespace
}  // namespace game_test
