// The wash on a wide screen: the layer squeezed to 0.75 about its centre, the tools at the
// edge offset, touches converted into the layer, and the pixel tests made at the texel under
// the tool, as on a 4:3 screen.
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

// Points of the wash's layer, and whether the body's test image is drawn there. The first four
// are where a test made at the stretched point 512 + (x - 512) / 0.75 would answer wrongly.
struct BodyPointCase {
    const char* name;
    engine::Vec2 point;
    bool onBody;
};

const BodyPointCase kBodyPoints[] = {
    {"TheRump", {160, 420}, true},           // stretched: beside the horse
    {"TheHindLeg", {150, 200}, true},        // stretched: grass left of the leg
    {"TheFrontOfTheHead", {750, 630}, true}, // stretched: sky in front of the nose
    {"GrassBetweenTheLegs", {280, 200}, false},  // stretched: the hind leg
    {"TheBack", {380, 420}, true},
    {"BesideTheHorse", {850, 650}, false},
};

struct Screen {
    const char* name;
    float width, height;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class HorseBodyPointTest : public HorseTest, public ::testing::WithParamInterface<Screen> {};

// The brush scrubs where it is on the horse, and only there, on every screen shape: each move
// over a drawn texel of the body image takes mud off and keeps the scrub sound going, each move
// over grass or sky does neither.
TEST_P(HorseBodyPointTest, TheTexelUnderTheToolIsTested) {
    launchWash(7, GetParam().width, GetParam().height);
    clearLeaves();
    downOn("Brush_Tool");
    for (const BodyPointCase& c : kBodyPoints) {
        SCOPED_TRACE(c.name);
        const float before = slot("scrub_dirt");
        move(c.point);
        move({c.point.x + 1, c.point.y});
        EXPECT_NEAR(sprite("Brush_Tool")->position().x, c.point.x + 1, 0.01f) << "the touch is converted into the layer";
        if (c.onBody) {
            EXPECT_LT(slot("scrub_dirt"), before) << "no mud taken off the horse under the brush";
            EXPECT_EQ(liveEffects("tomato.mp3"), 1);
        } else {
            EXPECT_EQ(slot("scrub_dirt"), before) << "mud taken off where the brush is not on the horse";
            EXPECT_EQ(liveEffects("tomato.mp3"), 0);
        }
    }
    up(sprite("Brush_Tool")->position());
}

INSTANTIATE_TEST_SUITE_P(Screens, HorseBodyPointTest,
                         ::testing::Values(Screen{"Classic4by3", 256, 192}, Screen{"Wide16by9", 384, 216}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
