// The salon on a wide screen: the layer squeezed to 0.75 about the centre, positions still in
// design points, every tool on screen where it works and off screen where it waits, and the
// whole salon playable through to the horse wash.
#include "tests/game/prince_salon/salon_fixture.h"

namespace game_test {
namespace {

class SalonWideTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        launchSalon(1920, 1080);
    }
    // Whether the node's box lies wholly on the screen (design points of the window).
    bool onScreen(const std::string& name) const {
        const Rect box = sprite(name)->boundingBox();
        const Vec2 low = salon()->convertToWorldSpace(box.origin);
        const Vec2 high = salon()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
        return low.x >= 0 && high.x <= 1024 && low.y >= 0 && high.y <= 768;
    }
    bool offScreenRight(const std::string& name) const {
        return salon()->convertToWorldSpace(sprite(name)->boundingBox().origin).x > 1024;
    }
};

TEST_F(SalonWideTest, TheLayerIsSqueezedAndPositionsStayDesignPoints) {
    ASSERT_TRUE(isIphone5);
    EXPECT_FLOAT_EQ(salon()->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(salon()->scaleY(), 1.f);
    EXPECT_EQ(at("Cream_Jar"), Vec2(882.34f, 395.95f));
    EXPECT_EQ(at("Jug_Tool"), Vec2(167.f + 1250.f, 378.01f));
    EXPECT_NEAR(salon()->convertToWorldSpace({882.34f, 0.f}).x, 512.f + (882.34f - 512.f) * 0.75f, 1e-3);
    EXPECT_TRUE(onScreen("Cream_Jar"));
    for (const char* waiting : {"Mask_Bowl", "Towel_Tool", "Razor_Tool", "Cucumber_Tool", "Shampoo_Tool", "Jug_Tool",
                                "Towel_Tool2", "Comb_Tool"})
        EXPECT_TRUE(offScreenRight(waiting)) << waiting;
}

// Every tool that slides in stands on screen, every finished one leaves the screen, and the
// next button, on screen at the top right, leads to the horse wash.
TEST_F(SalonWideTest, TheWholeSalonPlaysThrough) {
    const char* const tools[] = {"Cream_Jar",    "Razor_Tool", "Towel_Tool",  "Mask_Bowl", "Cucumber_Tool",
                                 "Shampoo_Tool", "Jug_Tool",   "Towel_Tool2", "Comb_Tool"};
    for (int step = 1; step <= 9; ++step) {
        SCOPED_TRACE(tools[step - 1]);
        // Slid in and ready (the bowl is ready when the brush in it is).
        const std::string ready = step == 4 ? "Bowl_Brush" : tools[step - 1];
        ASSERT_TRUE(waitUntil([&] { return opacity(ready) == 255; }, 4.0));
        EXPECT_TRUE(onScreen(tools[step - 1]));
        ASSERT_NO_FATAL_FAILURE(playStep(step));
        if (step != 5) letGo();
        if (step > 1) {
            h().wait(2.0);
            EXPECT_TRUE(offScreenRight(tools[step - 2])) << tools[step - 2] << " has not left";
        }
    }
    ASSERT_TRUE(waitUntil([&] { return sprite("Next_Button")->scaleX() > 0.5f; }, 1.0));
    h().wait(1.5);
    EXPECT_TRUE(offScreenRight("Comb_Tool"));
    const Vec2 next = centerOf("Next_Button");
    EXPECT_GT(next.x, 900.f);
    EXPECT_LT(next.x, 1024.f);
    EXPECT_GT(next.y, 650.f);
    h().tap(next);
    h().step();
    EXPECT_EQ(sceneName(), "Horse_Clining");
}

}  // namespace
}  // namespace game_test
