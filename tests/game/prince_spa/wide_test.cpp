// The bath on a wide screen: its own layout (the layer at 0.85 x 1.1, the next button and the
// settings overlay moved in), with every button still on screen and the whole bath playable.
#include "tests/game/prince_spa/spa_fixture.h"

#include "game/activities/prince/prince_spa.h"

namespace game_test {
namespace {

class SpaWideTest : public SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        launchSpa(1920, 1080);
    }

    static bool onScreen(engine::Vec2 p) { return p.x > 0 && p.x < 1024 && p.y > 0 && p.y < 768; }
};

TEST_F(SpaWideTest, LayerButtonsAndOverlayTakeTheWideLayout) {
    ASSERT_TRUE(isIphone5);
    auto* spa = layer<game::Prince_Spa>();
    ASSERT_NE(spa, nullptr);
    EXPECT_FLOAT_EQ(spa->scaleX(), 0.85f);
    EXPECT_FLOAT_EQ(spa->scaleY(), 1.1f);
    EXPECT_FLOAT_EQ(XPosition, 116.f - 167.f);

    engine::Sprite* next = sprite("Next_Button");
    EXPECT_NEAR(next->position().x, 978.73f + 70.f, 0.01f);
    EXPECT_NEAR(next->position().y, 681.33f, 0.01f);
    const engine::Vec2 nextOnScreen = centerOf("Next_Button");
    EXPECT_TRUE(onScreen(nextOnScreen)) << nextOnScreen.x << ", " << nextOnScreen.y;
    EXPECT_GT(nextOnScreen.x, 900.f) << "at the right edge";

    engine::Node* overlay = need("Setting_Layer");
    EXPECT_FLOAT_EQ(overlay->position().x, 80.f);
    EXPECT_FLOAT_EQ(overlay->position().y, -30.f);
    const engine::Vec2 gear = centerOf("Setting_Item");
    EXPECT_TRUE(onScreen(gear)) << gear.x << ", " << gear.y;
    EXPECT_LT(gear.x, 120.f) << "at the left edge";
    EXPECT_GT(gear.y, 648.f) << "at the top";
}

// Swat a bee, start the bath, foam, rinse and leave, all through touches on the wide screen.
TEST_F(SpaWideTest, TheWholeBathPlaysThrough) {
    h().wait(0.5);
    h().tap(centerOf("Bee_2"));
    EXPECT_FALSE(need("Bee_2")->isVisible());
    EXPECT_TRUE(playedEffect("jums.mp3"));

    bathWithSpongeReady();
    EXPECT_TRUE(onScreen(centerOf("Sponge_Tool")));
    foamAndRelease();
    waitForJug();
    EXPECT_TRUE(onScreen(centerOf("Jug_Tool")));
    h().touchDown(centerOf("Jug_Tool"));
    rinseUntilDone();
    ASSERT_EQ(sprite("Jug_Tool")->opacity(), 254) << "the rinse never finished";
    h().touchUp(centerOf("Jug_Tool"));
    h().wait(0.5);
    EXPECT_TRUE(onScreen(centerOf("Next_Button")));
    h().tap(centerOf("Next_Button"));
    h().step();
    EXPECT_EQ(sceneName(), "Hair_Remove");
}

}  // namespace
}  // namespace game_test
