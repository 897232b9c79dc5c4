// The wide layout: under the squeeze every stage plays through with the same moves, and what the
// child must touch stands on the screen.
#include "tests/game/phase4/phase4_fixture.h"

namespace game_test {
namespace {

class WideTest : public Phase4Test {
protected:
    void SetUp() override {
        Phase4Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(launchPhase4(50, 1920, 1080));
        ASSERT_TRUE(isIphone5);
    }
    // A node's bounding box lies on the screen (the design space the window shows).
    void expectOnScreen(const std::string& name) {
        engine::Node* n = need(name);
        if (!n) return;
        const engine::Rect box = n->boundingBox();
        const Vec2 low = n->parent()->convertToWorldSpace({box.minX(), box.minY()});
        const Vec2 high = n->parent()->convertToWorldSpace({box.maxX(), box.maxY()});
        EXPECT_GE(low.x, 0.f) << name;
        EXPECT_LE(high.x, 1024.f) << name;
        EXPECT_GE(low.y, 0.f) << name;
        EXPECT_LE(high.y, 768.f) << name;
    }
};

TEST_F(WideTest, EveryStagePlaysOnTheSqueezedScreen) {
    EXPECT_FLOAT_EQ(XPosition, -1197.f);
    EXPECT_FLOAT_EQ(scene()->scaleX(), 0.75f);
    for (const char* name : {"Decoration_1", "Decoration_2", "Decoration_Shadow_1", "Decoration_Shadow_2"}) expectOnScreen(name);
    ASSERT_NO_FATAL_FAILURE(playTo(1));
    expectOnScreen("Matches_Tool");
    expectOnScreen("Candle_1");
    expectOnScreen("Candle_2");
    ASSERT_NO_FATAL_FAILURE(finishCandles());
    ASSERT_NO_FATAL_FAILURE(waitAndTapNext());

    EXPECT_FLOAT_EQ(need("Rose_Layer")->position().x, 35.f);
    for (int i = 1; i <= 7; ++i) {
        expectOnScreen("Rose_Flower_" + std::to_string(i));
        expectOnScreen("Rose_Target_" + std::to_string(i));
    }
    ASSERT_NO_FATAL_FAILURE(finishRoses());
    ASSERT_NO_FATAL_FAILURE(waitAndTapNext(1.8));
    expectOnScreen("Ring_Tool");
    ASSERT_NO_FATAL_FAILURE(finishRing());
    ASSERT_TRUE(waitUntil([&] { return nextInvites(); }, 1.0));
    h().wait(0.2);
    expectOnScreen("Next_Button");
    tapNext();
    h().step();
    EXPECT_EQ(sceneName(), "Price_Eng");
}

}  // namespace
}  // namespace game_test
