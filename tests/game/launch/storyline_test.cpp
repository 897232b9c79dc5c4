#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

class StorylineTest : public GameTest {};

// The way a child first meets the game: splash, title, play, the map's entry 1, the bath.
TEST_F(StorylineTest, SplashTitleMapAndTheFirstEntry) {
    launch();
    EXPECT_EQ(sceneName(), "SplashScreen");
    h().wait(1.5);
    h().step();
    ASSERT_EQ(sceneName(), "MainScreen");

    h().wait(2.0);  // the play button's entrance is over
    h().tap(centerOf("Play_Button"));
    h().wait(0.6);
    ASSERT_EQ(sceneName(), "LevelScreen");
    EXPECT_TRUE(IsFirst);

    h().wait(2.0);  // the first pan is over
    h().tap(centerOf("Level_Arrow_1"));
    EXPECT_TRUE(playedEffect("object_tap_sparkle.mp3"));
    h().wait(1.1);
    EXPECT_EQ(sceneName(), "Prince_Spa");
}

}  // namespace
}  // namespace game_test
