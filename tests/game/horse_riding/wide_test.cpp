// The ride on a wide screen: the layer squeezed to 0.75 about its centre, the next button at the
// right edge, the roses flying off beyond the left edge, and a tap anywhere on the sky still a
// jump. The strips' cover of the wider screen is checked with the scrolling.
#include "tests/game/horse_riding/ride_fixture.h"

namespace game_test {
namespace {

class RideWideTest : public RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        launchRide(1920, 1080);
    }
    static bool onScreen(Vec2 p) { return p.x > 0 && p.x < 1024 && p.y > 0 && p.y < 768; }
};

TEST_F(RideWideTest, LayerIsSqueezedAndTheCornersStayOnScreen) {
    ASSERT_TRUE(isIphone5);
    EXPECT_FLOAT_EQ(ride()->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(ride()->scaleY(), 1.f);
    EXPECT_NEAR(sprite("Next_Button")->position().x, 978.73f + 167.f, 0.01f);
    ASSERT_NO_FATAL_FAILURE(startRun());
    ASSERT_NO_FATAL_FAILURE(rideToTheEnd());
    h().wait(1.5);
    const Vec2 next = centerOf("Next_Button");
    EXPECT_TRUE(onScreen(next)) << next.x << ", " << next.y;
    EXPECT_GT(next.x, 950.f) << "at the right edge";
    for (const char* display : {"Progress_Frame", "Rose_Counter", "Setting_Item"}) {
        const Vec2 at = centerOf(display);
        EXPECT_TRUE(onScreen(at)) << display << " at " << at.x << ", " << at.y;
    }
    h().tap(next);
    h().step();
    EXPECT_EQ(sceneName(), "Phase4");
}

TEST_F(RideWideTest, RosesFlyOutBeyondTheLeftEdgeAndTapsAnywhereJump) {
    ASSERT_NO_FATAL_FAILURE(startRun());
    // A rose's flight ends beyond the screen's left edge (layer x of about -171).
    h().wait(1.5);
    EXPECT_FLOAT_EQ(rose(1)->position().x, -100.f - 167.f) << "rose 1 arrived at its end point";
    EXPECT_LT(ride()->convertToWorldSpace({rose(1)->boundingBox().maxX(), 0.f}).x, 0.f) << "and is off the screen";

    parkRoses();
    for (Vec2 screenPoint : {Vec2(5.f, 300.f), Vec2(1015.f, 300.f), Vec2(512.f, 600.f)}) {
        ASSERT_TRUE(waitUntil([&] { return jumpState() == 0; }, 2.0));
        h().tap(screenPoint);
        h().wait(0.3);
        EXPECT_GT(bodyLift(), 50.f) << "a tap at " << screenPoint.x << ", " << screenPoint.y;
    }
}

}  // namespace
}  // namespace game_test
