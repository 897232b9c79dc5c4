// The dump's `members` section follows the bath as a script sees it: the counters and flags of
// the running scene under their member names, changing as the child works.
#include <algorithm>

#include "game/kit/navigation.h"
#include "tests/game/prince_spa/spa_fixture.h"

namespace game_test {
namespace {

class SpaMembersTest : public SpaTest {
protected:
    nlohmann::json members() { return h().dump().at("members"); }
    int member(const char* name) { return members().at(name).get<int>(); }
};

// From launch to the end of the rinse: the bath flag, the tool in hand, the tool to ready next
// and the bubble counter, which counts finished bubbles (from 1 while foaming, from 0 while
// rinsing) and goes back to 0 when a step is done.
TEST_F(SpaMembersTest, TheBathCanBeFollowedThroughItsMembers) {
    launchSpa();
    EXPECT_EQ(member("Bath_Started"), 0);
    EXPECT_EQ(member("Bubble_Count"), 1);
    EXPECT_EQ(member("Selected_Tool"), 0);
    EXPECT_EQ(member("Zoom_Target"), 0);
    EXPECT_NE(member("Loop_Sound_Id"), 0) << "the bees' buzz loops: its id is kept";

    bathWithSpongeReady();
    EXPECT_EQ(member("Bath_Started"), 1);
    EXPECT_EQ(member("Zoom_Target"), 1);

    h().touchDown(centerOf("Sponge_Tool"));
    EXPECT_EQ(member("Selected_Tool"), 1);
    EXPECT_EQ(members().at("Home_Position"), nlohmann::json::array({665.25f, 585.17f}));
    int highest = 1;
    foamUntilDone([&] {
        if (sprite("Sponge_Tool")->opacity() != 255) return;
        const int count = member("Bubble_Count");
        EXPECT_EQ(count, 1 + bubblesAt(255));
        highest = std::max(highest, count);
    });
    EXPECT_GT(highest, 1) << "the counter never rose with the foam";
    EXPECT_EQ(member("Bubble_Count"), 0) << "the finished foaming resets the counter";
    h().touchUp(sprite("Sponge_Tool")->position());
    EXPECT_EQ(member("Selected_Tool"), 0);
    EXPECT_EQ(member("Zoom_Target"), 2);

    waitForJug();
    h().touchDown(centerOf("Jug_Tool"));
    EXPECT_EQ(member("Selected_Tool"), 2);
    EXPECT_NE(member("Loop_Sound_Id"), 0) << "the pouring sound loops while the jug is held";
    highest = 0;
    rinseUntilDone([&] {
        if (sprite("Jug_Tool")->opacity() != 255) return;
        const int count = member("Bubble_Count");
        EXPECT_EQ(count, bubblesAt(0));
        highest = std::max(highest, count);
    });
    EXPECT_GT(highest, 0) << "the counter never rose with the rinse";
    EXPECT_EQ(member("Bubble_Count"), 0);
    h().touchUp(sprite("Jug_Tool")->position());
    EXPECT_EQ(member("Selected_Tool"), 0);
    EXPECT_EQ(member("Loop_Sound_Id"), 0);
}

// A scene with no counters of its own shows an empty section, and the next scene's members
// replace the previous scene's.
TEST_F(SpaMembersTest, OnlyTheRunningScenesMembersAreShown) {
    launch("MainScreen");
    EXPECT_EQ(members(), nlohmann::json::object());
    game::replaceWithScene("Hair_Remove");
    ASSERT_TRUE(waitUntil([&] { return sceneName() == "Hair_Remove"; }, 1.0));
    const nlohmann::json leg = members();
    EXPECT_TRUE(leg.contains("Form_Count"));
    EXPECT_FALSE(leg.contains("Bubble_Count"));
    EXPECT_EQ(leg.at("Zoom_Target"), 1);
}

}  // namespace
}  // namespace game_test
