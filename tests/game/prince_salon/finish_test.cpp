// The way out: the next button that cannot be hit before the comb is done and leads to the horse
// wash after it, and the whole salon on a wide screen.
#include "tests/game/prince_salon/salon_fixture.h"

namespace game_test {
namespace {

class SalonFinishTest : public SalonTest {
protected:
    Vec2 nextButtonPlace() const { return {978.73f + static_cast<float>(iphonPos), 716.45f}; }

    // Taps the place of the next button; true when that left the salon.
    bool tapNextLeaves() {
        tap(nextButtonPlace());
        h().step();
        return sceneName() != "Prince_Salon";
    }
};

// Before the comb step is done, taps on the button's place do nothing at any step (the button
// has no width); on the move that combs the hair it grows and pulses, and one tap leads on.
TEST_F(SalonFinishTest, TheNextButtonLeadsOnOnlyAfterTheComb) {
    launchSalon();
    for (int step = 1; step <= 8; ++step) {
        ASSERT_FALSE(tapNextLeaves()) << "before step " << step;
        ASSERT_NO_FATAL_FAILURE(playStep(step));
        if (step != 5) letGo();
    }
    ASSERT_FALSE(tapNextLeaves());
    ASSERT_TRUE(waitReady("Comb_Tool"));
    down(at("Comb_Tool"));
    ASSERT_TRUE(scrubUntil(at("Dumy_Hair") + Vec2(0, 40), [&] { return opacity("Comb_Tool") == 254; }, 300));
    EXPECT_EQ(slot("Hair_2"), 0.f);
    EXPECT_EQ(sprite("Dumy_Hair")->tag(), 10);
    EXPECT_EQ(prince()->currentAnimation(0), "Happy");
    letGo();
    EXPECT_EQ(liveEffects("Velmo_comb.mp3"), 0) << "the comb's sound goes on";
    ASSERT_TRUE(waitUntil([&] { return sprite("Next_Button")->scaleX() > 0.5f; }, 1.0));
    h().wait(1.5);
    EXPECT_GT(at("Comb_Tool").x, 1024.f) << "the comb has left";
    EXPECT_TRUE(tapNextLeaves());
    EXPECT_EQ(sceneName(), "Horse_Clining");
    EXPECT_TRUE(playedEffect("tap.mp3"));
}

}  // namespace
}  // namespace game_test
