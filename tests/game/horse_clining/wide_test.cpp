// The wash on a wide screen: the layer squeezed to 0.75 about its centre, the tools at the
// edge offset, touches converted into the layer, and the pixel tests made at the stretched
// point (512 + (x - 512) / 0.75, y) of the tool's layer position.
#include "tests/game/horse_clining/horse_fixture.h"

namespace game_test {
namespace {

class HorseWideTest : public HorseTest {
protected:
    // 16:9, as small as the 4:3 default (the game sees 1024 x 768 design points either way).
    void SetUp() override {
        HorseTest::SetUp();
        launchWash(7, 384, 216);
    }
};

TEST_F(HorseWideTest, SqueezedLayoutAndToolsAtTheEdgeOffset) {
    game::Horse_Clining* wash = layer<game::Horse_Clining>();
    ASSERT_NE(wash, nullptr);
    EXPECT_EQ(wash->scaleX(), 0.75f);
    EXPECT_EQ(wash->scaleY(), 1.f);
    EXPECT_EQ(sprite("Brush_Tool")->position().x, 167 + 1300.86f);
    EXPECT_EQ(sprite("Jug_Tool")->position().x, 167 + 1250.f);
    EXPECT_EQ(sprite("Next_Button")->position().x, 167 + 978.73f);
    clearLeaves();
    EXPECT_NEAR(sprite("Brush_Tool")->position().x, 167 + 900.86f, 0.01f);
    // On screen: the brush's point lies inside the right edge.
    EXPECT_LT(512 + (sprite("Brush_Tool")->position().x - 512) * 0.75f, 1024.f);
}

// (160, 420) lies on the horse's rump in the layer, but its stretched point (42.7, 420) is
// beside the horse: no scrubbing there. (300, 420) stretches to (229.3, 420), on the body.
TEST_F(HorseWideTest, PixelTestsAreMadeAtTheStretchedPoint) {
    clearLeaves();
    engine::AudioEngine::instance().clearRecord();
    downOn("Brush_Tool");
    const engine::Vec2 rump(160, 420), back(300, 420);
    // Touches come in as screen design points; the layer point of screen x is 512 + (x - 512) / 0.75.
    auto screenOf = [](engine::Vec2 layerPoint) {
        return engine::Vec2(512 + (layerPoint.x - 512) * 0.75f, layerPoint.y);
    };
    h().touchMove(screenOf(rump));
    EXPECT_NEAR(sprite("Brush_Tool")->position().x, rump.x, 0.01f) << "the touch is converted into the layer";
    h().touchMove(screenOf({rump.x + 1, rump.y}));
    EXPECT_EQ(slot("scrub_dirt"), 1.f) << "scrubbed under the brush, not at the stretched point";
    EXPECT_EQ(liveEffects("tomato.mp3"), 0);

    h().touchMove(screenOf(back));
    EXPECT_LT(slot("scrub_dirt"), 1.f);
    EXPECT_EQ(liveEffects("tomato.mp3"), 1);
    h().touchUp(screenOf(back));
}

// The same point on a 4:3 screen is on the body: the difference is the squeeze alone.
TEST_F(HorseTest, WithoutTheSqueezeTheToolsOwnPointIsTested) {
    launchWash();
    clearLeaves();
    downOn("Brush_Tool");
    h().touchMove({160, 420});
    h().touchMove({161, 420});
    EXPECT_LT(slot("scrub_dirt"), 1.f);
    h().touchUp({161, 420});
}

}  // namespace
}  // namespace game_test
