// The bee phase: swatting, the fall-apart, respawns, the buzz, and the bath start ending it all.
#include "tests/game/prince_spa/spa_fixture.h"

namespace game_test {
namespace {

class SpaBeesTest : public SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        launchSpa();
    }

    skeleton::SkeletonAnimation* bee(int which) const { return skeletonNode("Bee_" + std::to_string(which)); }

    // Stops a bee's flight and parks it at `at`, so that a tap there meets it.
    void park(int which, engine::Vec2 at) {
        bee(which)->stopAllActions();
        bee(which)->setPosition(at);
    }

    // Pieces of fallen bees still on the stage, by image.
    int piecesShowing(const std::string& image) const {
        int n = 0;
        for (engine::Node* child : layer<engine::Node>()->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->texture() && s->texture()->fileName() == image) ++n;
        return n;
    }
};

// All three bees on one spot: each tap swats exactly one, in the order bee 1, bee 2, bee 3, and a
// tap on bees that are all down swats nothing.
TEST_F(SpaBeesTest, OneSwatPerTouchInBeeOrder) {
    const engine::Vec2 spot(512, 300);
    for (int which = 1; which <= 3; ++which) park(which, spot);
    h().step();

    struct Expect {
        bool visible[3];
        int swats;
    };
    const Expect afterTap[] = {
        {{false, true, true}, 1},
        {{false, false, true}, 2},
        {{false, false, false}, 3},
        {{false, false, false}, 3},  // nothing left to swat
    };
    for (std::size_t tap = 0; tap < std::size(afterTap); ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap + 1));
        h().tap(spot);
        for (int which = 1; which <= 3; ++which) {
            EXPECT_EQ(bee(which)->isVisible(), afterTap[tap].visible[which - 1]) << "bee " << which;
            EXPECT_EQ(bee(which)->tag() == 1, !afterTap[tap].visible[which - 1]) << "bee " << which;
        }
        EXPECT_EQ(timesPlayed("jums.mp3"), afterTap[tap].swats);
        // Each swat drops one body and two wings.
        EXPECT_EQ(piecesShowing("Fly.png"), afterTap[tap].swats);
        EXPECT_EQ(piecesShowing("wing1.png"), afterTap[tap].swats);
        EXPECT_EQ(piecesShowing("wing2.png"), afterTap[tap].swats);
    }
}

// A swatted bee is paused where it was hit: its flight does not carry it on while hidden.
TEST_F(SpaBeesTest, SwattedBeeStopsFlying) {
    h().wait(0.5);
    const engine::Vec2 hit = bee(1)->position();
    h().tap(centerOf("Bee_1"));
    ASSERT_FALSE(bee(1)->isVisible());
    const engine::Vec2 at = bee(1)->position();
    h().wait(0.5);
    EXPECT_FLOAT_EQ(bee(1)->position().x, at.x);
    EXPECT_FLOAT_EQ(bee(1)->position().y, at.y);
    EXPECT_NEAR(at.y, hit.y, 10.f);
}

// The pieces fall to y -200 and are gone: the wings after t = (y + 200) x 0.002 s, the body 0.2 s
// later.
TEST_F(SpaBeesTest, PiecesFallOffAndGo) {
    park(2, {300, 400});  // t = 1.2 s
    h().step();
    h().tap(centerOf("Bee_2"));
    ASSERT_EQ(piecesShowing("wing1.png"), 1);
    h().wait(1.1);
    EXPECT_EQ(piecesShowing("wing1.png"), 1);
    EXPECT_EQ(piecesShowing("Fly.png"), 1);
    h().wait(0.15);
    EXPECT_EQ(piecesShowing("wing1.png"), 0);
    EXPECT_EQ(piecesShowing("wing2.png"), 0);
    EXPECT_EQ(piecesShowing("Fly.png"), 1);
    h().wait(0.2);
    EXPECT_EQ(piecesShowing("Fly.png"), 0);
}

// The buzz plays from the start, stops with the last bee swatted, comes back with the first
// respawn (t + 0.6 s after its swat) and is never doubled by the later ones.
TEST_F(SpaBeesTest, BuzzStopsWithLastBeeAndReturnsWithFirstRespawn) {
    EXPECT_EQ(liveEffects("Bee_v.mp3"), 1);
    // Apart, at heights whose fall times differ: respawns after 1.6, 1.8 and 2.0 s.
    park(1, {200, 300});
    park(2, {500, 400});
    park(3, {820, 500});
    h().step();

    h().tap(centerOf("Bee_2"));
    h().tap(centerOf("Bee_3"));
    EXPECT_EQ(liveEffects("Bee_v.mp3"), 1) << "bee 1 still flies";
    h().tap(centerOf("Bee_1"));
    EXPECT_EQ(liveEffects("Bee_v.mp3"), 0) << "the last bee is down";
    ASSERT_FALSE(bee(1)->isVisible() || bee(2)->isVisible() || bee(3)->isVisible());

    // Bee 1 has the shortest fall: its respawn, 1.6 s after its swat, is the first.
    const double swat1 = h().time();
    ASSERT_TRUE(waitUntil([&] { return bee(1)->isVisible() || bee(2)->isVisible() || bee(3)->isVisible(); }, 3.0));
    EXPECT_NEAR(h().time() - swat1, 1.6, 2.5 / 60);
    EXPECT_EQ(liveEffects("Bee_v.mp3"), 1);

    h().wait(1.0);  // all three are back
    for (int which = 1; which <= 3; ++which) {
        EXPECT_TRUE(bee(which)->isVisible()) << "bee " << which;
        EXPECT_NE(bee(which)->tag(), 1) << "bee " << which;
        EXPECT_EQ(bee(which)->parent()->name(), "Prince_Layer") << "bee " << which;
    }
    EXPECT_EQ(liveEffects("Bee_v.mp3"), 1);
}

// A respawned bee flies its course again and can be swatted again.
TEST_F(SpaBeesTest, RespawnedBeeFliesAndCanBeSwattedAgain) {
    park(2, {500, 400});
    h().step();
    h().tap(centerOf("Bee_2"));
    ASSERT_TRUE(waitUntil([&] { return bee(2)->isVisible(); }, 3.0));
    EXPECT_NEAR(bee(2)->position().x, 738.63f, 0.01f);  // back at its own seat
    EXPECT_NEAR(bee(2)->rotation(), -80.f, 0.01f);
    EXPECT_EQ(bee(2)->currentAnimation(0), "Idle");

    ASSERT_TRUE(waitUntil([&] { return bee(1)->isVisible(); }));
    h().tap(centerOf("Bee_2"));
    EXPECT_FALSE(bee(2)->isVisible());
    EXPECT_EQ(timesPlayed("jums.mp3"), 2);
}

// Starting the bath cancels every pending respawn: no bee, and no buzz, come back.
TEST_F(SpaBeesTest, BathCancelsEveryPendingRespawn) {
    park(1, {200, 300});
    park(2, {500, 400});
    park(3, {820, 500});
    h().step();
    for (int which = 1; which <= 3; ++which) h().tap(centerOf("Bee_" + std::to_string(which)));
    engine::AudioEngine::instance().clearRecord();

    startBath();
    EXPECT_EQ(liveEffects("Bee_v.mp3"), 0);
    h().wait(3.0);  // well past every respawn time
    for (int which = 1; which <= 3; ++which) {
        EXPECT_FALSE(bee(which)->isVisible()) << "bee " << which;
        EXPECT_EQ(bee(which)->tag(), 1) << "bee " << which << " is the swatted one still";
    }
    EXPECT_EQ(timesPlayed("Bee_v.mp3"), 0);
    EXPECT_EQ(liveEffects("Bee_v.mp3"), 0);
}

// The bath start sends the flying bees away and swaps the standing prince for the tub.
TEST_F(SpaBeesTest, BathStartClearsTheBeesAndShowsTheTub) {
    h().wait(0.5);
    startBath();
    EXPECT_TRUE(playedEffect("tap.mp3"));
    h().wait(0.2);
    EXPECT_TRUE(need("Prince_Layer")->isVisible());
    EXPECT_FALSE(need("Bath_Anim")->isVisible());
    h().wait(0.1);
    EXPECT_FALSE(need("Prince_Layer")->isVisible());
    EXPECT_TRUE(need("Bath_Anim")->isVisible());
    EXPECT_TRUE(need("Bubble_Particle")->isVisible());
    h().wait(2.0);
    for (int which = 1; which <= 3; ++which) {
        EXPECT_FLOAT_EQ(bee(which)->position().x, -100.f) << "bee " << which;
        EXPECT_FLOAT_EQ(bee(which)->position().y, -100.f) << "bee " << which;
        EXPECT_EQ(bee(which)->numberOfRunningActions(), 0u) << "bee " << which;
    }
    EXPECT_EQ(liveEffects("Bee_v.mp3"), 0);
}

}  // namespace
}  // namespace game_test
