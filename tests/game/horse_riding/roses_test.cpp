// Rose collection: at most one rose a frame, lowest index first; the counter's two digits; the
// global total; and the roses left over at the end.
#include "tests/game/horse_riding/ride_fixture.h"

namespace game_test {
namespace {

class RideRosesTest : public RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        launchRide();
        ASSERT_NO_FATAL_FAILURE(startRun());
        parkRoses();
        h().step();
        engine::AudioEngine::instance().clearRecord();
    }
};

TEST_F(RideRosesTest, TwoRosesOnTheHorseAreCollectedInTwoFramesLowestFirst) {
    putOnHorse(9, {30.f, 10.f});
    putOnHorse(4, {-30.f, -10.f});
    h().step();
    EXPECT_FALSE(rose(4)->isVisible()) << "the lower index goes first";
    EXPECT_TRUE(rose(9)->isVisible()) << "one rose a frame";
    EXPECT_EQ(member("Rose_Count"), 1);
    EXPECT_EQ(timesPlayed("correct2.mp3"), 1);
    h().step();
    EXPECT_FALSE(rose(9)->isVisible());
    EXPECT_EQ(member("Rose_Count"), 2);
    EXPECT_EQ(Total_Rose, 2);
    EXPECT_EQ(timesPlayed("correct2.mp3"), 2);
    h().step(5);
    EXPECT_EQ(member("Rose_Count"), 2) << "a collected rose counts once";
}

TEST_F(RideRosesTest, RoseJustTouchingTheBodyCountsAndOneJustApartDoesNot) {
    const Rect b = body();
    const float half = rose(1)->boundingBox().size.width / 2.f;
    rose(1)->setPosition(b.maxX() + half + 2.f, b.center().y);  // 2 units clear of the body
    h().step(3);
    EXPECT_TRUE(rose(1)->isVisible());
    EXPECT_EQ(member("Rose_Count"), 0);
    rose(1)->setPosition(b.maxX() + half - 1.f, b.center().y);  // 1 unit into it
    h().step();
    EXPECT_FALSE(rose(1)->isVisible());
    EXPECT_EQ(member("Rose_Count"), 1);
}

TEST_F(RideRosesTest, CounterShowsTwoDigitsFrom01To10AndBeyond) {
    EXPECT_EQ(score(), "00");
    const char* expected[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    for (int i = 1; i <= 12; ++i) {
        putOnHorse(i);
        h().step();
        EXPECT_EQ(score(), expected[i - 1]) << "after rose " << i;
        EXPECT_EQ(Total_Rose, i);
    }
}

TEST_F(RideRosesTest, CollectionStopsWithTheRideAndLeftoverRosesAreHidden) {
    putOnHorse(2);
    h().step();
    ASSERT_EQ(member("Rose_Count"), 1);
    // Back to the flight: the rest of the roses fly again from where they are.
    for (int i = 3; i <= kRoses; ++i) {
        rose(i)->setPosition(1200.f + 600.f * static_cast<float>(i), 1500.f);
        rose(i)->runAction(game::act::moveTo(60.f, {-100.f, 1500.f}));
    }
    ASSERT_NO_FATAL_FAILURE(rideToTheEnd());
    for (int i = 1; i <= kRoses; ++i) {
        EXPECT_FALSE(rose(i)->isVisible()) << "rose " << i << " is left showing";
        EXPECT_EQ(rose(i)->numberOfRunningActions(), 0u) << "rose " << i << " still flies";
    }
    // A hidden rose on the horse after the ride is not collected.
    rose(3)->setVisible(false);
    putOnHorse(3);
    h().step(3);
    EXPECT_EQ(member("Rose_Count"), 1);
    EXPECT_EQ(Total_Rose, 1);
}

// The total carries the ride's count only when a rose is collected: a ride without roses leaves
// the previous value.
TEST_F(RideRosesTest, RideWithoutRosesLeavesTheTotal) {
    Total_Rose = 5;
    ASSERT_NO_FATAL_FAILURE(rideToTheEnd());
    EXPECT_EQ(member("Rose_Count"), 0);
    EXPECT_EQ(Total_Rose, 5);
    EXPECT_EQ(score(), "00");
    EXPECT_EQ(timesPlayed("correct2.mp3"), 0);
}

// Without a tap the horse collects the low roses it meets and never the ones above its reach;
// the ones laid out furthest right never reach it within the ride.
class RideFlightTest : public RideTest {};

TEST_F(RideFlightTest, RosesFlyLeftAt1000UnitsASecondAndOnlyTheNearOnesArrive) {
    launchRide();
    ASSERT_NO_FATAL_FAILURE(startRun());
    const Vec2 start = rose(1)->position();
    h().wait(0.5);
    EXPECT_NEAR(start.x - rose(1)->position().x, 500.f, 20.f);
    EXPECT_FLOAT_EQ(rose(1)->position().y, start.y);

    const Rect reach = body();
    int low = 0;
    for (int i = 1; i <= kRoses; ++i) {
        const Rect r = rose(i)->boundingBox();
        if (r.minY() > reach.maxY() || r.maxY() < reach.minY()) continue;
        if (r.minX() - reach.maxX() < 43.f * 1000.f) ++low;  // it reaches the horse well before the end
    }
    ASSERT_NO_FATAL_FAILURE(rideToTheEnd());
    EXPECT_GT(member("Rose_Count"), 0);
    EXPECT_GE(member("Rose_Count"), low) << "the low roses on the horse's path are collected";
    EXPECT_LT(member("Rose_Count"), kRoses / 2) << "the roses laid out furthest right never arrive";
}

}  // namespace
}  // namespace game_test
