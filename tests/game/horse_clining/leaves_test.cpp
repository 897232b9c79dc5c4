// The stage and the leaf task: the two layouts, picking a leaf off the horse, the pain
// reaction on the sensitive leaves, the hop into the bin, and the hand-over to the brush.
#include <cmath>
#include <set>

#include "tests/game/horse_clining/horse_fixture.h"

namespace game_test {
namespace {

class HorseLeavesTest : public HorseTest {};

// Each visit draws one of the two layouts from the seeded random source: some seeds give one,
// some the other, the same seed always the same; only the chosen layout's slots show, and the
// leaf sprites wait (hidden) where that layout's slots are.
TEST_F(HorseLeavesTest, BothLayoutsComeFromTheSeedAndOnlyTheChosenSlotsShow) {
    std::set<int> seen;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        launchWash(seed);
        const int set = leafSet();
        ASSERT_TRUE(set == 1 || set == 2) << "seed " << seed;
        seen.insert(set);
        const std::string shown = set == 1 ? "L_" : "L_1_", hidden = set == 1 ? "L_1_" : "L_";
        for (int k = 1; k <= kLeaves; ++k) {
            EXPECT_EQ(slot(shown + std::to_string(k)), 1.f) << "seed " << seed << " leaf " << k;
            EXPECT_EQ(slot(hidden + std::to_string(k)), 0.f) << "seed " << seed << " leaf " << k;
            EXPECT_FALSE(sprite(leaf(k))->isVisible());
        }
        // Leaf 1 of layout 1 sits on the mane, of layout 2 on the belly.
        const engine::Vec2 first = sprite(leaf(1))->position();
        EXPECT_EQ(first, set == 1 ? engine::Vec2(592.87f, 535.75f) : engine::Vec2(535.96f, 314.25f));
        EXPECT_EQ(textureOf(leaf(9)), "phase2lefdirt7.png");
        EXPECT_EQ(textureOf(leaf(11)), set == 1 ? "phase2lefdirt3.png" : "phase2lefdirt2.png");
    }
    EXPECT_EQ(seen.size(), 2u) << "eight seeds never reached both layouts";

    launchWash(3);
    const int again = leafSet();
    launchWash(3);
    EXPECT_EQ(leafSet(), again);
}

// Picking a leaf takes it off the horse; let go away from the bin it goes back unchanged.
TEST_F(HorseLeavesTest, LeafLetGoAwayFromTheBinGoesBack) {
    launchWash();
    const int k = 3;
    const engine::Vec2 home = sprite(leaf(k))->position();
    h().touchDown(home);
    EXPECT_TRUE(sprite(leaf(k))->isVisible());
    EXPECT_EQ(slot(leafSlot(k)), 0.f);
    EXPECT_TRUE(need<engine::Node>("Bin_Hint")->isVisible());
    EXPECT_FALSE(sprite("Hand_Hint")->isVisible()) << "the leaf gesture stops at the first pick";
    h().touchMove({700, 600});
    EXPECT_EQ(sprite(leaf(k))->position(), engine::Vec2(700, 600));
    h().touchUp({700, 600});

    EXPECT_FALSE(sprite(leaf(k))->isVisible());
    EXPECT_EQ(sprite(leaf(k))->position(), home);
    EXPECT_EQ(slot(leafSlot(k)), 1.f);
    EXPECT_FALSE(need<engine::Node>("Bin_Hint")->isVisible());
    EXPECT_NE(sprite(leaf(k))->tag(), 1) << "still pickable";
    EXPECT_EQ(logCount("Leaf_Count"), 0);
}

// A leaf dropped in the bin hops in between the bin's back and front and cannot be picked again.
TEST_F(HorseLeavesTest, DroppedLeafHopsIntoTheBinAndIsNotPickableAgain) {
    launchWash();
    const int k = 5;
    dragLeaf(k);
    engine::Sprite* dropped = sprite(leaf(k));
    EXPECT_EQ(dropped->tag(), 1);
    EXPECT_EQ(dropped->localZOrder(), 2);
    EXPECT_LT(sprite("Dustbin_Back")->localZOrder(), 2);
    EXPECT_GT(sprite("Dustbin_Front")->localZOrder(), 2);
    EXPECT_FALSE(need<engine::Node>("Bin_Hint")->isVisible());
    EXPECT_EQ(logCount("Leaf_Count 1"), 1);
    h().wait(0.6);  // the hop is over
    const engine::Vec2 rim = binHint();
    const engine::Vec2 in = dropped->position();
    EXPECT_LE(std::abs(in.x - rim.x), 30.f);
    EXPECT_GE(rim.y - in.y, 40.f);
    EXPECT_LE(rim.y - in.y, 80.f);
    EXPECT_EQ(slot(leafSlot(k)), 0.f) << "the leaf stays off the horse";

    // A touch on it in the bin picks nothing: no tap, no hint, it stays put.
    engine::AudioEngine::instance().clearRecord();
    h().touchDown(in);
    h().touchMove({500, 500});
    h().touchUp({500, 500});
    EXPECT_EQ(dropped->position(), in);
    EXPECT_FALSE(playedEffect("tap.mp3"));
    EXPECT_EQ(logCount("Leaf_Count"), 1);
}

// A sensitive leaf makes the horse wince once; a second one within the 1.67 s of the reaction
// does not restart it. After the reaction the horse idles and winces again.
TEST_F(HorseLeavesTest, PainPlaysOnceWithinItsTime) {
    launchWash(7);
    const int sensitive = 1;  // sensitive in both layouts
    const int other = 8;      // also sensitive in both
    engine::AudioEngine::instance().clearRecord();
    h().tap(sprite(leaf(sensitive))->position());
    EXPECT_EQ(timesPlayed("Horse.mp3"), 1);
    EXPECT_EQ(track(0), "Pain");
    h().wait(1.0);
    h().tap(sprite(leaf(other))->position());
    h().tap(sprite(leaf(sensitive))->position());
    EXPECT_EQ(timesPlayed("Horse.mp3"), 1) << "the pain reaction restarted while it played";
    EXPECT_EQ(track(0), "Pain");

    // Idel comes 1.67 s after the first tap, not after the later ones.
    h().wait(0.6);
    EXPECT_EQ(track(0), "");
    EXPECT_EQ(track(1), "Idle");
    h().tap(sprite(leaf(other))->position());
    EXPECT_EQ(timesPlayed("Horse.mp3"), 2);

    // A leaf that is not sensitive never hurts.
    h().wait(2.0);
    engine::AudioEngine::instance().clearRecord();
    h().tap(sprite(leaf(2))->position());
    EXPECT_FALSE(playedEffect("Horse.mp3"));
    EXPECT_TRUE(playedEffect("tap.mp3"));
}

// The dump's members follow the leaf task: the layout, the held leaf, the count, the pain.
TEST_F(HorseLeavesTest, MembersFollowTheLeafTask) {
    launchWash(7);
    nlohmann::json m = members();
    EXPECT_EQ(m["Leaf_Set"], leafSet());
    EXPECT_EQ(m["Leaf_Count"], 0);
    EXPECT_EQ(m["Bubble_Count"], 1);
    EXPECT_EQ(m["Scrub_Dirt_Alpha"], 1.0);
    EXPECT_EQ(m["Hint_Step"], 1);
    EXPECT_EQ(m["Selected_Tool"], 0);
    EXPECT_EQ(m["Zoom_Target"], 0);
    EXPECT_EQ(m["Pain_Playing"], false);
    h().touchDown(sprite(leaf(1))->position());
    m = members();
    EXPECT_EQ(m["Selected_Leaf"], 1);
    EXPECT_EQ(m["Pain_Playing"], true);
    EXPECT_EQ(m["Home_Position"][0], sprite(leaf(1))->position().x);
    h().touchMove(binHint());
    m = members();
    EXPECT_EQ(m["Selected_Leaf"], 0) << "dropped while the finger is still down";
    EXPECT_EQ(m["Leaf_Count"], 1);
    h().touchUp(binHint());
    h().wait(1.7);
    EXPECT_EQ(members()["Pain_Playing"], false);
}

// The seventeenth leaf ends the task: leaves and bin leave to the right, the brush slides in
// and pulses, the horse is happy.
TEST_F(HorseLeavesTest, LastLeafSendsLeavesAndBinAwayAndBringsTheBrush) {
    launchWash();
    for (int k = 1; k < kLeaves; ++k) dragLeaf(k);
    EXPECT_EQ(sprite("Brush_Tool")->position().x, 1300.86f);
    engine::AudioEngine::instance().clearRecord();
    dragLeaf(kLeaves);
    EXPECT_TRUE(playedEffect("object_tap_sparkle.mp3"));
    EXPECT_TRUE(playedEffect("horse_happy.mp3"));
    EXPECT_EQ(track(0), "Happy");
    EXPECT_EQ(slot("Teeth_d"), 1.f);
    h().wait(2.3);
    EXPECT_NEAR(sprite("Brush_Tool")->position().x, 900.86f, 0.01f);
    EXPECT_EQ(sprite("Brush_Tool")->numberOfRunningActions(), 1u) << "the brush pulses";
    for (const char* gone : {"Dustbin_Back", "Dustbin_Front"}) EXPECT_NEAR(sprite(gone)->position().x, 1300.f, 0.01f);
    for (int k = 1; k <= kLeaves; ++k) EXPECT_NEAR(sprite(leaf(k))->position().x, 1300.f, 0.01f) << k;
    // The joy ends in the idle loop 3.34 s after it began.
    h().wait(1.1);
    EXPECT_EQ(track(1), "Idle");
    EXPECT_EQ(slot("Teeth_d"), 0.f);
}

}  // namespace
}  // namespace game_test
