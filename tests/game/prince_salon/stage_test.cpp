// The salon as it opens: only the cream jar on stage and pickable, every other tool waiting off
// screen, the next button collapsed; the prince idling with his treatment slots hidden.
#include "tests/game/prince_salon/salon_fixture.h"

namespace game_test {
namespace {

class SalonStageTest : public SalonTest {};

const char* const kWaitingTools[] = {"Mask_Bowl",  "Towel_Tool",   "Razor_Tool",  "Cucumber_Tool",
                                     "Shampoo_Tool", "Jug_Tool", "Towel_Tool2", "Comb_Tool"};

// Right after opening, a touch on any other tool, on the place of the next button or on the
// prince takes nothing; the jar gives its brush.
TEST_F(SalonStageTest, OnlyTheCreamJarCanBePickedAtTheStart) {
    for (auto [width, height] : {std::pair{1024.f, 768.f}, std::pair{1920.f, 1080.f}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(width)) + " wide");
        launchSalon(width, height);
        h().wait(0.5);
        const float rightEdge = salon()->convertToNodeSpace({1024.f, 0.f}).x;
        for (const char* tool : kWaitingTools) {
            SCOPED_TRACE(tool);
            EXPECT_GT(sprite(tool)->boundingBox().minX(), rightEdge) << "a waiting tool is on screen";
            const int taps = timesPlayed("tap.mp3");
            down(sprite(tool)->boundingBox().origin + Vec2(5, 5));
            EXPECT_EQ(selectedTool(), 0);
            up(sprite(tool)->boundingBox().origin + Vec2(5, 5));
            EXPECT_EQ(timesPlayed("tap.mp3"), taps);
        }
        EXPECT_EQ(sprite("Next_Button")->boundingBox().size.width, 0.f);
        tap({978.73f + static_cast<float>(iphonPos), 716.45f});
        h().step();
        EXPECT_EQ(sceneName(), "Prince_Salon");
        tap({512.f, 400.f});
        EXPECT_EQ(selectedTool(), 0);

        down(at("Cream_Jar"));
        EXPECT_EQ(selectedTool(), 1);
        EXPECT_TRUE(sprite("Cream_Brush")->isVisible());
        EXPECT_FALSE(sprite("Jar_Brush")->isVisible());
        EXPECT_EQ(member("Hint_Mode"), 1);
        up(at("Cream_Jar"));
    }
}

// The prince stands idle (500 queued entries, every third with a blink) with none of his
// treatment slots showing; hair and stubble are there to be treated; the hint hides.
TEST_F(SalonStageTest, ThePrinceStandsIdleWithTheTreatmentSlotsHidden) {
    launchSalon();
    skeleton::SkeletonAnimation* p = prince();
    EXPECT_EQ(p->currentAnimation(1), "Idle");
    EXPECT_GE(p->queuedCount(1), 490u);
    EXPECT_TRUE(p->currentAnimation(0).empty());
    for (const char* hidden : {"Crown2", "Shoulder_Band_Left", "Shoulder_Band_Right", "Shoulder_Chain_Left",
                               "Shoulder_Chain_Right", "phase1cucumberuse", "phase1cucumberuse2", "Dirt_1", "Dirt_2",
                               "phase1mask", "Golden_Chain", "Dress"})
        EXPECT_EQ(slot(hidden), 0.f) << hidden;
    for (int k = 1; k <= kFoam; ++k) EXPECT_EQ(slot(foamSlot(k)), 0.f) << k;
    for (int k = 1; k <= kBubbles; ++k) EXPECT_EQ(slot(bubbleSlot(k)), 0.f) << k;
    for (const char* shown : {"Hair_1", "Hair_2", "Beard_2"}) EXPECT_EQ(slot(shown), 1.f) << shown;
    EXPECT_FALSE(sprite("Hand_Hint")->isVisible());
    EXPECT_EQ(member("Bubble_Count"), 1);
    EXPECT_EQ(member("Shampu_Count"), 1);
    EXPECT_EQ(member("Zoom_Target"), 1);

    // The brush in the jar pulses between 0.85 and 1.
    float smallest = 1.f;
    for (int frame = 0; frame < 30; ++frame, h().step()) smallest = std::min(smallest, sprite("Jar_Brush")->scaleX());
    EXPECT_NEAR(smallest, 0.85f, 0.02f);
}

// The hit areas behind the background are never seen, and the patch areas start empty.
TEST_F(SalonStageTest, HitAreasLieBehindTheBackground) {
    launchSalon();
    std::vector<std::string> areas = {"Dumy_Hair", "Fase_Mask", "Jug_Water_Dumy", "Dumy_Eye1", "Dumy_Eye2"};
    for (int k = 1; k <= kFoam; ++k) areas.push_back(foam(k));
    for (int k = 1; k <= kBubbles; ++k) areas.push_back(bubble(k));
    for (const std::string& area : areas) EXPECT_LT(sprite(area)->localZOrder(), sprite("Background")->localZOrder()) << area;
    for (int k = 1; k <= kFoam; ++k) EXPECT_EQ(opacity(foam(k)), 0) << k;
    for (int k = 1; k <= kBubbles; ++k) EXPECT_EQ(opacity(bubble(k)), 0) << k;
    EXPECT_EQ(opacity("Fase_Mask"), 0);
    EXPECT_FALSE(sprite("Brush_Dumy")->isVisible());
}

}  // namespace
}  // namespace game_test
