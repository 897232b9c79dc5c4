// Jumps: a tap on the sky while the horse runs; a second tap within the first jump's second makes
// a high jump, a third does nothing; the running sound pauses for each jump and the neigh keeps
// its cool-down.
#include <ostream>
#include <vector>

#include "tests/game/horse_riding/ride_fixture.h"

namespace game_test {
namespace {

class RideJumpsTest : public RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        launchRide();
    }
    void run() {
        ASSERT_NO_FATAL_FAILURE(startRun());
        parkRoses();
    }
    // The highest lift of the body over the next `seconds`.
    float highestLift(double seconds) {
        float top = bodyLift();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            h().step();
            top = std::max(top, bodyLift());
        }
        return top;
    }
    static bool paused(unsigned id) {
        for (const auto& effect : engine::AudioEngine::instance().state().effects)
            if (effect.id == id) return effect.paused;
        return false;
    }
};

TEST_F(RideJumpsTest, NoJumpBeforeTheRunOrAfterIt) {
    h().wait(1.0);
    tapSky();  // the intro
    h().wait(kInstructionsShown - h().time());
    tapSky();  // the instructions
    EXPECT_FLOAT_EQ(highestLift(0.5), 0.f);
    EXPECT_EQ(jumpState(), 0u);

    tapClose();
    h().wait(0.5);
    tapSky();  // closing: the run has not started
    EXPECT_FLOAT_EQ(highestLift(0.4), 0.f);
    ASSERT_TRUE(waitUntil([&] { return running(); }, 1.0));
    parkRoses();

    ASSERT_NO_FATAL_FAILURE(rideToTheEnd());
    h().wait(0.1);
    tapSky();  // ending
    EXPECT_FLOAT_EQ(highestLift(0.5), 0.f);
    h().wait(1.0);
    tapSky();  // the end picture
    EXPECT_FLOAT_EQ(highestLift(0.5), 0.f);
    EXPECT_EQ(jumpState(), 0u);
}

struct SecondTap {
    const char* name;
    double after;  // seconds after the first tap
    float lowest, highest;  // the range of the lift it reaches: a high jump clears 200, a
                            // new single jump reaches 80
};

void PrintTo(const SecondTap& c, std::ostream* out) {
    *out << c.name << ": " << c.after << " s after the first, lift " << c.lowest << " to " << c.highest;
}

class RideSecondTapTest : public RideJumpsTest, public ::testing::WithParamInterface<SecondTap> {};

// A second tap within the first jump's second makes a high jump, in the air or after landing;
// later it is a fresh single jump. Every jump lands on the ground.
TEST_P(RideSecondTapTest, SecondTapMakesTheRightJump) {
    ASSERT_NO_FATAL_FAILURE(run());
    tapSky();
    h().wait(GetParam().after - 2.0 / 60.0);  // the tap itself took two frames
    tapSky();
    const float top = highestLift(0.9);
    EXPECT_GE(top, GetParam().lowest) << GetParam().name;
    EXPECT_LE(top, GetParam().highest) << GetParam().name;
    h().wait(0.2);
    EXPECT_NEAR(bodyLift(), 0.f, 0.01f) << "the horse lands on the ground";
    EXPECT_NEAR(need("Horse_Anim")->position().y, 50.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RideSecondTapTest,
                         ::testing::Values(SecondTap{"MidAir", 0.3, 195.f, 285.f}, SecondTap{"JustLanded", 0.9, 195.f, 205.f},
                                           SecondTap{"LastMoment", 0.97, 195.f, 205.f},
                                           SecondTap{"TooLate", 1.1, 76.f, 84.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RideJumpsTest, ThirdTapDuringAHighJumpDoesNothingUntilItsWaitsEnd) {
    ASSERT_NO_FATAL_FAILURE(run());
    tapSky();
    h().wait(0.2);
    tapSky();
    ASSERT_GE(jumpState(), 2u);
    h().wait(0.2);
    const float before = bodyLift();
    const int animations = static_cast<int>(need<skeleton::SkeletonAnimation>("Horse_Anim")->queuedCount(0));
    tapSky();
    EXPECT_GE(jumpState(), 2u);
    EXPECT_GT(before, 0.f);
    EXPECT_EQ(static_cast<int>(need<skeleton::SkeletonAnimation>("Horse_Anim")->queuedCount(0)), animations)
        << "the third tap restarted the jump";
    // Until the high jump's waits end (1 s after it), no new jump: the first jump's wait is
    // over now, the high jump's two are not.
    h().wait(0.9 - 0.4);
    ASSERT_EQ(jumpState(), 2u);
    tapSky();
    EXPECT_EQ(jumpState(), 2u) << "a jump before the high jump's waits ended";
    h().wait(0.2);
    EXPECT_FLOAT_EQ(bodyLift(), 0.f) << "the high jump has landed and no other started";
    ASSERT_TRUE(waitUntil([&] { return jumpState() == 0; }, 0.5));
    tapSky();
    EXPECT_NEAR(highestLift(0.9), 80.f, 4.f) << "afterwards a single jump again";
}

TEST_F(RideJumpsTest, RunningSoundPausesForEachJumpAndStopsAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(run());
    const unsigned id = static_cast<unsigned>(member("Run_Sound_Id"));
    ASSERT_FALSE(paused(id));
    tapSky();
    EXPECT_TRUE(paused(id));
    h().wait(0.76);  // with the tap's two frames, 0.79 s after the jump
    EXPECT_TRUE(paused(id)) << "in the air";
    h().wait(0.06);
    EXPECT_FALSE(paused(id)) << "resumed 0.83 s after the jump";

    ASSERT_TRUE(waitUntil([&] { return jumpState() == 0; }, 0.5));
    tapSky();
    h().wait(0.4);
    tapSky();  // a high jump from mid-air: the pause starts afresh
    h().wait(0.76);
    EXPECT_TRUE(paused(id));
    h().wait(0.06);
    EXPECT_FALSE(paused(id));
    EXPECT_EQ(liveEffects("Horse Running.mp3"), 1);

    ASSERT_NO_FATAL_FAILURE(rideToTheEnd());
    EXPECT_EQ(liveEffects("Horse Running.mp3"), 1) << "it runs on until the end picture";
    ASSERT_TRUE(waitUntil([&] { return playedEffect("effect_clap_1.mp3"); }, 1.2));
    EXPECT_EQ(liveEffects("Horse Running.mp3"), 0);
    EXPECT_EQ(member("Run_Sound_Id"), 0);
    h().wait(2.0);
    EXPECT_EQ(liveEffects("Horse Running.mp3"), 0) << "it stays stopped";
}

// High jumps, one after the other as soon as the jump state allows, for the whole ride: the
// neigh comes on some but not all of them, and never twice within 1.45 s.
TEST_F(RideJumpsTest, NeighComesOnAboutHalfTheHighJumpsAndKeepsItsCoolDown) {
    ASSERT_NO_FATAL_FAILURE(run());
    std::vector<double> neighs;
    int highJumps = 0;
    engine::AudioEngine::instance().clearRecord();
    while (sprite("Sky_Back")->tag() == game::Horse_Riding::kJumpsAllowed && highJumps < 40) {
        if (jumpState() != 0) {
            h().step();
            continue;
        }
        tapSky();
        tapSky();
        ++highJumps;
        if (playedEffect("horse2.mp3")) {
            neighs.push_back(h().time());
            engine::AudioEngine::instance().clearRecord();
        }
    }
    ASSERT_GE(highJumps, 20);
    EXPECT_GT(neighs.size(), 0u);
    EXPECT_LT(neighs.size(), static_cast<std::size_t>(highJumps));
    for (std::size_t k = 1; k < neighs.size(); ++k) EXPECT_GE(neighs[k] - neighs[k - 1], 1.45 - 1e-6);
}

// Jump state: a high jump leaves the three waits on the sky; the neigh's cool-down sits on the
// progress frame.
TEST_F(RideJumpsTest, NeighCoolDownBlocksAQuickSecondNeigh) {
    ASSERT_NO_FATAL_FAILURE(run());
    // Find high jumps that neigh: with the cool-down running, the next high jump never does.
    for (int attempt = 0; attempt < 20; ++attempt) {
        ASSERT_TRUE(waitUntil([&] { return jumpState() == 0; }, 2.0));
        engine::AudioEngine::instance().clearRecord();
        tapSky();
        tapSky();
        if (!playedEffect("horse2.mp3")) continue;
        EXPECT_EQ(sprite("Progress_Frame")->numberOfRunningActions(), 1u);
        ASSERT_TRUE(waitUntil([&] { return jumpState() == 0; }, 2.0));
        engine::AudioEngine::instance().clearRecord();
        tapSky();
        tapSky();  // about 1.05 s after the neigh: still cooling down
        EXPECT_FALSE(playedEffect("horse2.mp3"));
        return;
    }
    FAIL() << "no high jump neighed in 20";
}

}  // namespace
}  // namespace game_test
