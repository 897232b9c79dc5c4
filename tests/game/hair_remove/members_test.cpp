// The dump's `members` section follows the leg close-up: `Form_Count` counts the dabs finished in
// the current step (creamed, then shaved) and goes back to 0 when the step is done.
#include "tests/game/hair_remove/hair_fixture.h"

namespace game_test {
namespace {

class HairMembersTest : public HairTest {
protected:
    int member(const char* name) { return h().dump().at("members").at(name).get<int>(); }
};

TEST_F(HairMembersTest, FormCountFollowsTheCreamAndTheShave) {
    launchHair();
    EXPECT_EQ(member("Form_Count"), 0);
    EXPECT_EQ(member("Zoom_Target"), 1);
    ASSERT_NO_FATAL_FAILURE(creamAndWaitForRazor());
    EXPECT_EQ(member("Form_Count"), 0) << "the finished creaming resets the counter";
    EXPECT_EQ(member("Zoom_Target"), 2);

    pickRazor();
    EXPECT_EQ(member("Selected_Tool"), 2);
    int highest = 0;
    shaveUntilDone([&](Vec2) {
        if (shavingComplete()) return;
        const int count = member("Form_Count");
        EXPECT_EQ(count, dabsTagged(2));
        highest = std::max(highest, count);
    });
    EXPECT_GT(highest, 0) << "the counter never rose with the shave";
    EXPECT_EQ(member("Form_Count"), 0);
}

}  // namespace
}  // namespace game_test
