// The hair steps: the lather, the rinse of hair, mask and slices in any order, the hair towel
// and the comb; and that an unfinished step never hands over to the next tool.
#include <ostream>
#include <tuple>

#include "tests/game/prince_salon/salon_fixture.h"

namespace game_test {
namespace {

class SalonHairTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        launchSalon();
    }
};

// A bubble lathers by 3 a stroke and is complete at the 84th; let go before the lather is done,
// the bottle glides home and the jug stays away. The fifth complete bubble finishes the lather
// (the count starting at 1): all seven bubbles full, and the jug slides in on release.
TEST_F(SalonHairTest, TheLatherFinishesAtTheFifthBubbleAndOnlyThenBringsTheJug) {
    ASSERT_NO_FATAL_FAILURE(playThrough(5));
    ASSERT_TRUE(waitReady("Shampoo_Tool"));
    const Vec2 home = at("Shampoo_Tool");
    down(home);
    EXPECT_EQ(selectedTool(), 6);
    EXPECT_EQ(textureOf("Shampoo_Tool"), "phase1toolshampoouse.png");
    // The lather area (130 x 170) held low over bubble 1, so that it meets that bubble alone.
    const Vec2 finger = fingerFor(at(bubble(1)) + Vec2(0.f, -60.f), kLatherReach);
    for (int stroke = 1; stroke <= 83; ++stroke) {
        scrub(finger);
        ASSERT_EQ(opacity(bubble(1)), 3 * stroke);
    }
    EXPECT_GT(liveEffects("applying_mask.mp3"), 0);
    scrub(finger);
    EXPECT_EQ(opacity(bubble(1)), 255);
    EXPECT_EQ(slot(bubbleSlot(1)), 1.f);
    EXPECT_EQ(member("Shampu_Count"), 2);

    letGo();
    EXPECT_EQ(textureOf("Shampoo_Tool"), "phase1toolshampoo.png");
    EXPECT_EQ(liveEffects("applying_mask.mp3"), 0);
    h().wait(2.5);
    EXPECT_EQ(at("Shampoo_Tool"), home);
    EXPECT_GT(at("Jug_Tool").x, 1100.f) << "the jug came before the lather was done";
    EXPECT_EQ(member("Zoom_Target"), 6);

    down(home);
    ASSERT_EQ(selectedTool(), 6);
    for (int k : {2, 5, 6, 7})
        scrubUntil(fingerFor(at(bubble(k)), kLatherReach),
                   [&] { return opacity(bubble(k)) == 255 || opacity("Shampoo_Tool") == 254; });
    ASSERT_EQ(opacity("Shampoo_Tool"), 254);
    EXPECT_EQ(member("Shampu_Count"), 0);
    for (int k = 1; k <= kBubbles; ++k) {
        EXPECT_EQ(opacity(bubble(k)), 255) << k;
        EXPECT_EQ(slot(bubbleSlot(k)), 1.f) << k;
    }
    letGo();
    ASSERT_TRUE(waitReady("Jug_Tool"));
    EXPECT_NEAR(at("Jug_Tool").x, 900.86f, 1e-2);
    EXPECT_GT(at("Shampoo_Tool").x, 1024.f);
}

// The rinse: the three parts in the order given; the jug is finished on the move that sets the
// last of the three flags and not one move earlier.
enum class Part { Slices, Mask, Hair };
using RinseOrder = std::tuple<Part, Part, Part>;

void PrintTo(Part part, std::ostream* out) {
    *out << (part == Part::Slices ? "Slices" : part == Part::Mask ? "Mask" : "Hair");
}

class SalonRinseTest : public SalonTest, public ::testing::WithParamInterface<RinseOrder> {
protected:
    bool flag(Part part) const {
        return member(part == Part::Hair ? "IsWater1" : part == Part::Mask ? "IsWater2" : "IsWater3").get<bool>();
    }
    // Where the next move rinses this part.
    Vec2 fingerFor(Part part) const {
        if (part == Part::Mask) return SalonTest::fingerFor(kCheek, kJugReach);
        if (part == Part::Slices)
            return SalonTest::fingerFor(at(sprite("Dumy_Eye1")->tag() != 5 ? "Dumy_Eye1" : "Dumy_Eye2"), kJugReach);
        for (int k : {1, 2, 5, 6, 7, 3, 4})
            if (opacity(bubble(k)) != 0) return SalonTest::fingerFor(at(bubble(k)), kJugWaterReach);
        return {800.f, 200.f};
    }

    // Rinses `part` move by move, checking the jug and what a washed slice leaves behind.
    void rinse(Part part, bool last) {
        for (int moves = 0; !flag(part) && moves < 1000; ++moves) {
            ASSERT_EQ(opacity("Jug_Tool"), 255) << "finished early";
            const int washed = (sprite("Dumy_Eye1")->tag() == 5) + (sprite("Dumy_Eye2")->tag() == 5);
            scrub(fingerFor(part));
            const int washedNow = (sprite("Dumy_Eye1")->tag() == 5) + (sprite("Dumy_Eye2")->tag() == 5);
            ASSERT_EQ(nodesNamed("Falling_Slice"), washedNow);
            if (washedNow > washed && !flag(part)) {
                // The same eye again: no second slice falls.
                const Vec2 again = SalonTest::fingerFor(at(sprite("Dumy_Eye1")->tag() == 5 ? "Dumy_Eye1" : "Dumy_Eye2"), kJugReach);
                for (int i = 0; i < 5; ++i) scrub(again);
                ASSERT_EQ(nodesNamed("Falling_Slice"), washedNow);
                ASSERT_FALSE(flag(Part::Slices)) << "one eye washed, both counted";
            }
        }
        ASSERT_TRUE(flag(part));
        EXPECT_EQ(opacity("Jug_Tool"), last ? 254 : 255);
        EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), last ? 1 : 0);
    }
};

TEST_P(SalonRinseTest, TheJugFinishesOnTheMoveThatSetsTheLastFlag) {
    launchSalon();
    ASSERT_NO_FATAL_FAILURE(playThrough(6));
    ASSERT_NO_FATAL_FAILURE(takeJug());
    EXPECT_TRUE(sprite("Jug_Water")->isVisible());
    EXPECT_EQ(textureOf("Jug_Tool"), "use_phase1tooljug.png");
    EXPECT_GT(liveEffects("waterfromrivertopot.mp3"), 0);
    engine::AudioEngine::instance().clearRecord();
    const auto [first, second, third] = GetParam();
    for (auto [part, last] : {std::pair{first, false}, std::pair{second, false}, std::pair{third, true}}) {
        SCOPED_TRACE(static_cast<int>(part));
        ASSERT_NO_FATAL_FAILURE(rinse(part, last));
    }
    // What is rinsed stays rinsed: the hair count parked at 10, the emptied bubbles left alone.
    EXPECT_EQ(member("Shampu_Count"), 10);
    for (int k = 1; k <= kBubbles; ++k) EXPECT_EQ(slot(bubbleSlot(k)), 0.f) << k;
    EXPECT_EQ(slot("phase1cucumberuse"), 0.f);
    EXPECT_EQ(slot("phase1cucumberuse2"), 0.f);
    EXPECT_LE(slot("phase1mask"), 0.f);
    EXPECT_EQ(sprite("Fase_Mask")->tag(), 10);

    letGo();
    EXPECT_EQ(liveEffects("waterfromrivertopot.mp3"), 0);
    EXPECT_FALSE(sprite("Jug_Water")->isVisible());
    EXPECT_EQ(textureOf("Jug_Tool"), "phase1tooljug.png");
    EXPECT_EQ(prince()->currentAnimation(1), "Idle");
    ASSERT_TRUE(waitReady("Towel_Tool2"));
    EXPECT_NEAR(at("Towel_Tool2").x, 950.86f, 1e-2);
    EXPECT_GT(at("Jug_Tool").x, 1024.f);
}

std::string lastPartName(const ::testing::TestParamInfo<RinseOrder>& info) {
    const char* const names[] = {"Slices", "Mask", "Hair"};
    return std::string(names[static_cast<int>(std::get<2>(info.param))]) + "Last";
}

INSTANTIATE_TEST_SUITE_P(EachPartLast, SalonRinseTest,
                         ::testing::Values(RinseOrder{Part::Slices, Part::Mask, Part::Hair},
                                           RinseOrder{Part::Hair, Part::Slices, Part::Mask},
                                           RinseOrder{Part::Mask, Part::Hair, Part::Slices}),
                         lastPartName);

// The hair towel and the comb fade their hair slots by 0.004 a stroke over the hair; each step
// ends on the move after the alpha has reached 0 or below, not on that move. A towel let go
// before the hair is dry brings no comb.
TEST_F(SalonHairTest, TowelAndCombEndOnTheMoveAfterTheirSlotReachesZero) {
    ASSERT_NO_FATAL_FAILURE(playThrough(7));
    struct Case {
        const char* tool;
        const char* slot;
        int doneTag;
        Vec2 onHair;
    };
    const Case cases[] = {{"Towel_Tool2", "Hair_1", 5, at("Dumy_Hair")}, {"Comb_Tool", "Hair_2", 10, at("Dumy_Hair") + Vec2(0, 40)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ASSERT_TRUE(waitReady(c.tool));
        const Vec2 home = at(c.tool);
        down(home);
        for (int stroke = 1; stroke <= 100; ++stroke) scrub(c.onHair);
        EXPECT_NEAR(slot(c.slot), 1.f - 100 * 0.004f, 1e-3);
        // Let go halfway: the tool glides home and the next one stays away.
        letGo();
        h().wait(2.0);
        EXPECT_EQ(at(c.tool), home);
        EXPECT_EQ(opacity(c.tool), 255);
        if (std::string(c.tool) == "Towel_Tool2") {
            EXPECT_GT(at("Comb_Tool").x, 1100.f) << "the comb came early";
        }
        EXPECT_EQ(sprite("Next_Button")->scaleX(), 0.f);

        down(home);
        int strokes = 0;
        while (slot(c.slot) > 0.f && strokes < 300) {
            scrub(c.onHair);
            ++strokes;
        }
        ASSERT_LE(slot(c.slot), 0.f);
        EXPECT_EQ(opacity(c.tool), 255) << "done on the move that reached 0";
        EXPECT_NE(sprite("Dumy_Hair")->tag(), c.doneTag);
        scrub(c.onHair);
        EXPECT_EQ(opacity(c.tool), 254);
        EXPECT_EQ(sprite("Dumy_Hair")->tag(), c.doneTag);
        EXPECT_EQ(slot(c.slot), 0.f);
        letGo();
    }
    EXPECT_EQ(prince()->currentAnimation(0), "Happy");
    ASSERT_TRUE(waitUntil([&] { return sprite("Next_Button")->scaleX() > 0.5f; }, 1.0));
}

}  // namespace
}  // namespace game_test
