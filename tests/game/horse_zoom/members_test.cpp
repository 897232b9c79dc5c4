// The dump's `members` section follows the close-up: `Dumy_Count` counts the check rectangles
// marked in the current step (51 once the step is complete, 0 again when the next dirt is
// baked), `Photo_Count` names the dirt baked last, `Hand_Path` the hint's path of the tool held.
#include "tests/game/horse_zoom/zoom_fixture.h"

namespace game_test {
namespace {

class ZoomMembersTest : public ZoomTest {
protected:
    int member(const char* name) { return h().dump().at("members").at(name).get<int>(); }
};

TEST_F(ZoomMembersTest, TheCountersFollowTheThreeSteps) {
    launchZoom();
    EXPECT_EQ(member("Photo_Count"), 1);
    EXPECT_EQ(member("Dumy_Count"), 0);
    EXPECT_EQ(member("Zoom_Target"), 1);
    for (int which : {kBrush, kFile, kOil}) {
        SCOPED_TRACE(toolName(which));
        if (which != kBrush) {
            ASSERT_TRUE(waitForTool(which));
        }
        pick(which);
        EXPECT_EQ(member("Selected_Tool"), which);
        EXPECT_EQ(member("Hand_Path"), which == kFile ? 2 : 1);
        for (int i = 1; i <= 20; ++i) {
            workOver(which, check(i)->position());
            ASSERT_EQ(member("Dumy_Count"), checksMarked());
        }
        workUntilComplete(which);
        ASSERT_TRUE(stepComplete(which));
        EXPECT_EQ(member("Dumy_Count"), game::Horse_Zoom::kStepDoneCount);
        up(tool(which)->position());
        EXPECT_EQ(member("Selected_Tool"), 0);
        EXPECT_EQ(member("Photo_Count"), which == kOil ? 3 : which + 1);
        EXPECT_EQ(member("Dumy_Count"), which == kOil ? game::Horse_Zoom::kStepDoneCount : 0);
    }
}

}  // namespace
}  // namespace game_test
