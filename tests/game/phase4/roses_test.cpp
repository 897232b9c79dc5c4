// The roses: how many take part for the roses collected, where they wait, each dropped on its
// own target only, the arrangement's slots they show in, and one rose per touch.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "tests/game/phase4/phase4_fixture.h"

namespace game_test {
namespace {

class RosesTest : public Phase4Test {
protected:
    // Launches with `totalRose` collected and plays on to the rose stage.
    void playToRoses(int totalRose, uint32_t seed = 7) {
        ASSERT_NO_FATAL_FAILURE(launchPhase4(totalRose, 1024, 768, seed));
        ASSERT_NO_FATAL_FAILURE(playTo(2));
    }
    engine::Sprite* rose(int i) const { return sprite("Rose_Flower_" + std::to_string(i)); }
    engine::Sprite* target(int i) const { return sprite("Rose_Target_" + std::to_string(i)); }
    float slot(const std::string& name) const { return roses()->slotAlpha(name); }
    // The slots of the arrangement that show.
    std::set<std::string> shownSlots() const {
        std::set<std::string> shown;
        for (const auto& s : roses()->data()->slots)
            if (s.name.rfind("Rose_", 0) == 0 && roses()->slotAlpha(s.name) > 0.5f) shown.insert(s.name);
        return shown;
    }
};

TEST(RoseNumberTest, FollowsTheRosesCollected) {
    const std::pair<int, int> cases[] = {{-5, 2}, {0, 2}, {2, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4}, {30, 4},
                                         {31, 5}, {40, 5}, {41, 6}, {49, 6}, {50, 7}, {500, 7}};
    for (auto [total, n] : cases) EXPECT_EQ(game::Phase4::roseNumberFor(total), n) << "Total_Rose " << total;
}

// Built with the roses collected: n roses wait in the starting places, shuffled among the first
// n of them; the others and their targets are out of play.
TEST_F(RosesTest, TheRosesThatTakePartWaitInTheirColumns) {
    struct Case {
        int totalRose, n;
        std::vector<Vec2> places;
    };
    const std::vector<Case> cases = {
        {0, 2, {{90, 560}, {90, 405}}},
        {21, 4, {{90, 560}, {90, 405}, {90, 250}, {922, 560}}},
        {49, 6, {{90, 560}, {90, 405}, {90, 250}, {922, 560}, {922, 405}, {922, 250}}},
        // Seven: the right column starts 100 higher.
        {50, 7, {{90, 560}, {90, 405}, {90, 250}, {922, 660}, {922, 505}, {922, 350}, {922, 195}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalRose);
        ASSERT_NO_FATAL_FAILURE(launchPhase4(c.totalRose));
        EXPECT_EQ(member("Rose_Number"), c.n);
        std::vector<std::pair<float, float>> seen, wanted;
        for (int i = 1; i <= c.n; ++i) seen.push_back({rose(i)->position().x, rose(i)->position().y});
        for (Vec2 p : c.places) wanted.push_back({p.x, p.y});
        std::sort(seen.begin(), seen.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(seen, wanted);
        for (int i = c.n + 1; i <= game::Phase4::kMaxRoses; ++i) {
            EXPECT_EQ(rose(i)->position(), Vec2(-200.f, -500.f)) << "rose " << i;
            EXPECT_EQ(target(i)->position().y, -5000.f) << "target " << i;
        }
        for (int i = 1; i <= game::Phase4::kMaxRoses; ++i) EXPECT_FALSE(target(i)->isVisible());
    }
}

// The places are shuffled: over a few seeds the first rose does not always wait in the same
// place, and the same seed always gives the same places.
TEST_F(RosesTest, TheStartsAreShuffledByTheSeed) {
    std::set<std::pair<float, float>> firstPlaces;
    std::vector<std::pair<float, float>> seedThree;
    for (uint32_t seed : {3u, 4u, 5u, 6u, 3u}) {
        ASSERT_NO_FATAL_FAILURE(launchPhase4(50, 1024, 768, seed));
        firstPlaces.insert({rose(1)->position().x, rose(1)->position().y});
        if (seed == 3u) seedThree.push_back({rose(1)->position().x, rose(1)->position().y});
    }
    EXPECT_GT(firstPlaces.size(), 1u);
    ASSERT_EQ(seedThree.size(), 2u);
    EXPECT_EQ(seedThree[0], seedThree[1]);
}

// With seven roses each placed rose shows in "Rose_k"; no slot of a smaller arrangement shows,
// and the next button waits for the seventh.
TEST_F(RosesTest, SevenRosesUseTheSevenRoseSlots) {
    ASSERT_NO_FATAL_FAILURE(playToRoses(50));
    for (int i = 1; i <= 7; ++i) {
        EXPECT_FALSE(nextInvites()) << "before rose " << i;
        ASSERT_NO_FATAL_FAILURE(placeRose(i));
        EXPECT_EQ(member("Roses_Placed"), i);
    }
    const std::set<std::string> wanted = {"Rose_1", "Rose_2", "Rose_3", "Rose_4", "Rose_5", "Rose_6", "Rose_7"};
    EXPECT_EQ(shownSlots(), wanted);
    EXPECT_TRUE(waitUntil([&] { return nextInvites(); }, 0.5));
}

// With fewer, rose k of n shows in "Rose_n_k" (placed here from the last to the first).
class ArrangementTest : public RosesTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ArrangementTest, FewerRosesUseTheirOwnArrangement) {
    const auto [total, n] = GetParam();
    ASSERT_NO_FATAL_FAILURE(playToRoses(total));
    ASSERT_EQ(member("Rose_Number"), n);
    std::set<std::string> wanted;
    for (int i = n; i >= 1; --i) {
        ASSERT_NO_FATAL_FAILURE(placeRose(i));
        wanted.insert("Rose_" + std::to_string(n) + "_" + std::to_string(i));
        EXPECT_EQ(shownSlots(), wanted);
    }
    EXPECT_TRUE(waitUntil([&] { return nextInvites(); }, 0.5));
}

INSTANTIATE_TEST_SUITE_P(RosesCollected, ArrangementTest,
                         ::testing::Values(std::pair{0, 2}, std::pair{11, 3}, std::pair{35, 5}, std::pair{45, 6}),
                         [](const auto& info) { return "Rose" + std::to_string(info.param.second); });

// A rose lands only on its own target: another rose's target (hidden while this one is held)
// does not take it, it goes home, and then its own target takes it.
TEST_F(RosesTest, ARoseIsPlacedOnlyOnItsOwnTarget) {
    ASSERT_NO_FATAL_FAILURE(playToRoses(21));
    const Vec2 home = rose(1)->position();
    down("Rose_Layer", home);
    EXPECT_TRUE(target(1)->isVisible());
    EXPECT_FALSE(target(2)->isVisible());
    for (Vec2 p : {target(2)->position() + Vec2(0, 30), target(2)->position()}) move("Rose_Layer", p);
    EXPECT_EQ(member("Roses_Placed"), 0);
    up("Rose_Layer", target(2)->position());
    EXPECT_FALSE(target(1)->isVisible());
    h().wait(1.0);
    EXPECT_NEAR(rose(1)->position().distance(home), 0.f, 1e-3f);
    EXPECT_NEAR(rose(1)->scaleX(), 1.f, 1e-4f);
    EXPECT_EQ(shownSlots(), std::set<std::string>{});
    // Breathing again.
    h().wait(0.2);
    EXPECT_EQ(rose(1)->numberOfRunningActions(), 1u);

    ASSERT_NO_FATAL_FAILURE(placeRose(1));
    EXPECT_EQ(shownSlots(), std::set<std::string>{"Rose_4_1"});
}

// Just inside 20 units the rose lands; just outside it does not.
TEST_F(RosesTest, TheTargetTakesARoseWithinTwenty) {
    ASSERT_NO_FATAL_FAILURE(playToRoses(0));
    const Vec2 at = target(1)->position();
    down("Rose_Layer", rose(1)->position());
    move("Rose_Layer", at + Vec2(20.5f, 0.f));
    EXPECT_EQ(member("Roses_Placed"), 0);
    move("Rose_Layer", at + Vec2(0.f, 19.5f));
    EXPECT_EQ(member("Roses_Placed"), 1);
    EXPECT_FALSE(target(1)->isVisible());
    up("Rose_Layer", at);
}

// Where roses lie over each other one touch takes one rose, the one drawn on top; the others
// keep breathing with their targets hidden, and the taken one is the one that moves.
TEST_F(RosesTest, OneTouchTakesOneRose) {
    ASSERT_NO_FATAL_FAILURE(playToRoses(21));
    const Vec2 pile(512.f, 120.f);
    for (int i = 1; i <= 3; ++i) rose(i)->setPosition(pile + Vec2(6.f * i, 0.f));
    const int taps = timesPlayed("tap.mp3");
    down("Rose_Layer", pile + Vec2(12.f, 0.f));
    EXPECT_EQ(member("Selected_Rose"), 3);
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_FALSE(target(i)->isVisible()) << i;
        EXPECT_EQ(rose(i)->numberOfRunningActions(), 1u) << "rose " << i << " stopped breathing";
    }
    EXPECT_TRUE(target(3)->isVisible());
    move("Rose_Layer", {700.f, 120.f});
    EXPECT_EQ(rose(3)->position(), Vec2(700.f, 120.f));
    EXPECT_EQ(rose(1)->position(), pile + Vec2(6.f, 0.f));
    up("Rose_Layer", {700.f, 120.f});
}

}  // namespace
}  // namespace game_test
