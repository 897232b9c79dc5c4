// The candle close-up: the matches come in with it, the match head lights a wick within 20
// units, both flames finish the step, and the matches may be taken again until they leave.
#include "tests/game/phase4/phase4_fixture.h"

namespace game_test {
namespace {

class CandlesTest : public Phase4Test {
protected:
    void SetUp() override {
        Phase4Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(launchPhase4());
        ASSERT_NO_FATAL_FAILURE(playTo(1));
    }
    Vec2 grip() const { return sprite("Matches_Tool")->position() + Vec2(-60.f, 40.f); }
};

struct WickCase {
    const char* name;
    Vec2 offset;  // of the match head from wick 1
    bool lights;
};

void PrintTo(const WickCase& c, std::ostream* out) {
    *out << c.name << " (" << c.offset.x << ", " << c.offset.y << ") " << (c.lights ? "lights" : "does not light");
}

class WickTest : public CandlesTest, public ::testing::WithParamInterface<WickCase> {};

TEST_P(WickTest, TheMatchHeadLightsTheWickWithinTwenty) {
    const WickCase& c = GetParam();
    down("Candle_Layer", grip());
    ASSERT_EQ(member("Selected_Tool"), 3);
    move("Candle_Layer", fingerForWick(kWick1 + c.offset));
    EXPECT_EQ(sprite("Flame_1")->tag() == 1, c.lights);
    EXPECT_EQ(sprite("Flame_1")->isVisible(), c.lights);
    EXPECT_NE(sprite("Flame_2")->tag(), 1);
    // One flame is not the end of the step.
    EXPECT_EQ(sprite("Matches_Tool")->opacity(), 255);
    up("Candle_Layer", fingerForWick(kWick1 + c.offset));
}

INSTANTIATE_TEST_SUITE_P(Wicks, WickTest,
                         ::testing::Values(WickCase{"OnTheWick", {0.f, 0.f}, true},
                                           WickCase{"JustInside", {0.f, 19.5f}, true},
                                           WickCase{"JustOutside", {20.5f, 0.f}, false},
                                           WickCase{"OnTheCandleBelow", {0.f, -60.f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Picking the matches marks the unlit wicks; the second flame makes the matches finished and
// brings up the next button; letting go hides the marks.
TEST_F(CandlesTest, BothFlamesFinishTheStep) {
    auto* hint1 = need("Candle_Hint_1");
    auto* hint2 = need("Candle_Hint_2");
    down("Candle_Layer", grip());
    EXPECT_TRUE(hint1->isVisible());
    EXPECT_TRUE(hint2->isVisible());
    move("Candle_Layer", fingerForWick(kWick2));
    EXPECT_EQ(sprite("Flame_2")->tag(), 1);
    EXPECT_FALSE(hint2->isVisible());
    EXPECT_TRUE(hint1->isVisible());
    EXPECT_FALSE(nextInvites());
    move("Candle_Layer", fingerForWick(kWick1));
    EXPECT_EQ(sprite("Matches_Tool")->opacity(), 254);
    EXPECT_TRUE(playedEffect("object_tap_sparkle.mp3"));
    up("Candle_Layer", fingerForWick(kWick1));
    EXPECT_FALSE(hint1->isVisible());
    EXPECT_TRUE(waitUntil([&] { return nextInvites(); }, 0.5));
}

// Let go before both burn, the matches glide back to where they were taken and can be taken again.
TEST_F(CandlesTest, MatchesLetGoEarlyGoHomeAndWait) {
    const Vec2 home = sprite("Matches_Tool")->position();
    drag("Candle_Layer", grip(), fingerForWick(kWick1), 4);
    h().wait(1.0);
    EXPECT_NEAR(sprite("Matches_Tool")->position().distance(home), 0.f, 1e-3f);
    EXPECT_TRUE(sprite("Matches_Tool")->isVisible());
    down("Candle_Layer", grip());
    EXPECT_EQ(member("Selected_Tool"), 3);
    up("Candle_Layer", grip());
}

// Once both burn, the matches glide home and leave; until they are gone they may be taken
// again (and leave again when let go), afterwards nothing is there to take.
TEST_F(CandlesTest, FinishedMatchesCanBeTakenAgainUntilTheyLeave) {
    ASSERT_NO_FATAL_FAILURE(finishCandles());
    engine::Sprite* matches = sprite("Matches_Tool");
    h().wait(0.1);  // gliding home
    const Vec2 gliding = matches->position();
    down("Candle_Layer", gliding + Vec2(-60.f, 40.f));
    EXPECT_EQ(member("Selected_Tool"), 3);
    move("Candle_Layer", gliding + Vec2(-60.f, 40.f));
    up("Candle_Layer", gliding + Vec2(-60.f, 40.f));
    ASSERT_TRUE(waitUntil([&] { return !matches->isVisible(); }, 2.0)) << "the matches never left";
    EXPECT_GT(matches->position().x, 1250.f);
    const int taps = timesPlayed("tap.mp3");
    down("Candle_Layer", {963.76f - 60.f, 229.82f});
    EXPECT_EQ(member("Selected_Tool"), 0);
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
}

// Before the close-up has opened its matches cannot be reached, neither where they will rest
// nor where they wait.
TEST_F(Phase4Test, MatchesAreOutOfReachInTheHall) {
    launchPhase4();
    for (Vec2 at : {Vec2(903.76f, 229.82f), Vec2(1353.76f, 229.82f), Vec2(0.f, 0.f)}) {
        drag("", at, fingerForWick(kWick1), 2);
        EXPECT_NE(member("Selected_Tool"), 3);
    }
    EXPECT_NE(sprite("Flame_1")->tag(), 1);
}

}  // namespace
}  // namespace game_test
