// The perfume: taken up, it shows the marks not yet sprayed; its nozzle sprays the first mark it
// meets, then rests 0.5 s; the second mark sprayed, whichever it is, finishes it.
#include "tests/game/price_eng/price_fixture.h"

namespace game_test {
namespace {

class PerfumeTest : public PriceTest {
protected:
    void SetUp() override {
        PriceTest::SetUp();
        launchPrice();
        ASSERT_NO_FATAL_FAILURE(playUpTo(4));
    }
};

class PerfumeOrderTest : public PerfumeTest, public ::testing::WithParamInterface<int> {};

TEST_P(PerfumeOrderTest, TheSecondMarkSprayedFinishesIt) {
    const int first = GetParam(), second = 3 - first;
    engine::Sprite* perfume = sprite("Perfume_Tool");
    down(perfume->position());
    EXPECT_EQ(member("Selected_Tool"), 4);
    EXPECT_EQ(perfume->numberOfRunningActions(), 0u);
    EXPECT_TRUE(mark(1)->isVisible());
    EXPECT_TRUE(mark(2)->isVisible());

    move(perfumeFinger(first));
    EXPECT_EQ(timesPlayed("Velmo_spray.mp3"), 1);
    EXPECT_EQ(mark(first)->tag(), 1);
    EXPECT_FALSE(mark(first)->isVisible());
    EXPECT_TRUE(mark(second)->isVisible());
    EXPECT_EQ(perfume->opacity(), 255);
    EXPECT_EQ(perfume->numberOfRunningActions(), 1u) << "the rest after a spray";

    // Resting: it neither follows the finger nor sprays.
    move(perfumeFinger(second));
    EXPECT_NE(mark(second)->tag(), 1);
    EXPECT_LT(perfume->position().distance(perfumeFinger(first)), 0.01f);
    h().wait(0.5);
    const int sparkles = timesPlayed("object_tap_sparkle.mp3");
    move(perfumeFinger(second));
    EXPECT_EQ(timesPlayed("Velmo_spray.mp3"), 2);
    EXPECT_EQ(mark(second)->tag(), 1);
    EXPECT_EQ(perfume->opacity(), 254);
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), sparkles + 1);
    EXPECT_EQ(member("Selected_Tool"), 0);
    EXPECT_NEAR(sprite("Tool_Panel")->position().x, 1301.53f, 0.01f);
    up(perfumeFinger(second));

    // It leaves downwards after 0.5 s; the flash comes 0.7 s after the spray.
    h().wait(0.55);
    EXPECT_NEAR(perfume->position().y, -400.f, 0.01f);
    EXPECT_EQ(sprite("White_Screen")->opacity(), 0);
    h().wait(0.25);
    EXPECT_GT(sprite("White_Screen")->opacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, PerfumeOrderTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "Mark" + std::to_string(info.param) + "First"; });

TEST_F(PerfumeTest, LetGoAfterOneSprayOnlyTheOtherMarkShowsAgain) {
    engine::Sprite* perfume = sprite("Perfume_Tool");
    const Vec2 home = perfume->position();
    down(home);
    move(perfumeFinger(2));
    ASSERT_EQ(mark(2)->tag(), 1);
    up(perfumeFinger(2));
    EXPECT_FALSE(mark(1)->isVisible());
    EXPECT_FALSE(mark(2)->isVisible());
    ASSERT_TRUE(waitUntil([&] { return perfume->numberOfRunningActions() == 0; }, 1.0));
    EXPECT_NEAR(perfume->position().x, home.x, 0.01f);

    down(home);
    EXPECT_TRUE(mark(1)->isVisible());
    EXPECT_FALSE(mark(2)->isVisible());
    // The sprayed mark's place sprays nothing now.
    move(perfumeFinger(2));
    EXPECT_EQ(timesPlayed("Velmo_spray.mp3"), 1);
    EXPECT_EQ(perfume->opacity(), 255);
    move(perfumeFinger(1));
    EXPECT_EQ(timesPlayed("Velmo_spray.mp3"), 2);
    EXPECT_EQ(perfume->opacity(), 254);
    up(perfumeFinger(1));
}

}  // namespace
}  // namespace game_test
