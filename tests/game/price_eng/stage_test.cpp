// The stage as built: the tray and the tiara slide in, the other tools wait off screen, the
// princess stands on stage in front of the candles; and the art lies where the scene tests: the
// head rectangle on the drawn heads, the lips area on the drawn lips, the spray marks on the
// prince's coat, the kiss lips where the kissing couple's faces meet.
#include <vector>

#include "tests/game/price_eng/price_fixture.h"

namespace game_test {
namespace {

class StageTest : public PriceTest {
protected:
    static std::string boxText(const Rect& r) {
        return "box " + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + " to " + std::to_string(r.maxX()) + ", " +
               std::to_string(r.maxY());
    }
};

TEST_F(StageTest, TheTrayBringsTheTiaraAndTheOtherToolsWait) {
    launchPrice();
    engine::Sprite* tiara = sprite("Tiara_Tool");
    EXPECT_NEAR(tiara->position().x, 1293.04f, 0.01f);
    EXPECT_NEAR(sprite("Tool_Panel")->position().x, 1301.53f, 0.01f);
    h().wait(1.05);
    EXPECT_NEAR(tiara->position().x, kRestX, 0.01f);
    EXPECT_NEAR(tiara->position().y, 316.11f, 0.01f);
    EXPECT_NEAR(sprite("Tool_Panel")->position().x, 801.53f, 0.01f);
    EXPECT_EQ(tiara->opacity(), 255);
    h().wait(0.1);
    EXPECT_LT(tiara->scaleX(), 1.f) << "the ready tiara pulses";
    EXPECT_EQ(member("Zoom_Target"), 1);
    EXPECT_EQ(member("Character_Step"), 1);
    for (const char* waiting : {"Crown_Tool", "Lipstick_Tool", "Perfume_Tool"}) {
        EXPECT_GT(sprite(waiting)->position().x, 1200.f) << waiting;
        EXPECT_EQ(sprite(waiting)->opacity(), 253) << waiting;
    }

    // The princess on stage, the prince waiting off it, both idling; the clean prince and the
    // princess without tiara and paint.
    EXPECT_NEAR(skeletonNode("Princess_Anim")->position().x, 342.f, 0.01f);
    EXPECT_LT(skeletonNode("Prince_Anim")->position().x, -600.f);
    EXPECT_EQ(skeletonNode("Princess_Anim")->queuedCount(1) + 1, 500u);
    EXPECT_EQ(slotAlpha("Princess_Anim", "Crown"), 0.f);
    EXPECT_EQ(slotAlpha("Princess_Anim", "Lips"), 0.f);
    EXPECT_EQ(slotAlpha("Princess_Anim", "Lips_d"), 1.f);
    for (const char* slot : {"Crown2", "Dirt_1", "Beard_2", "Hair_1", "phase1mask", "Hair_Bubble_7", "Foam_20"})
        EXPECT_EQ(slotAlpha("Prince_Anim", slot), 0.f) << slot;
    EXPECT_EQ(slotAlpha("Prince_Anim", "Hair"), 1.f);

    // Both candles burn and flicker; the lips area hides behind the background at opacity 0.
    for (const char* flame : {"Flame_1", "Flame_2"}) {
        EXPECT_TRUE(need(flame)->isVisible()) << flame;
        EXPECT_NE(need(flame)->rotation(), 0.f) << flame << " does not flicker";
    }
    EXPECT_EQ(sprite("Lips_Dumy")->opacity(), 0);
    EXPECT_EQ(sprite("Lips_Dumy")->localZOrder(), -1);
    EXPECT_FALSE(sprite("Kiss_Lips")->isVisible());
    EXPECT_FALSE(mark(1)->isVisible());
    EXPECT_FALSE(mark(2)->isVisible());
}

// A tool still sliding onto the tray cannot be taken: it would fight the slide for its
// position and glide back to wherever the slide was when it was touched.
TEST_F(StageTest, AToolIsTakenOnlyOnceItRestsOnTheTray) {
    launchPrice();
    engine::Sprite* tiara = sprite("Tiara_Tool");
    h().wait(0.75);
    ASSERT_LT(tiara->position().x, 1000.f);
    ASSERT_GT(tiara->position().x, kRestX + 20.f);
    const int taps = timesPlayed("tap.mp3");
    down(tiara->position());
    move({600.f, 500.f});
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    EXPECT_EQ(member("Selected_Tool"), 0);
    up({600.f, 500.f});

    ASSERT_NO_FATAL_FAILURE(waitUntilReady("Tiara_Tool"));
    down(tiara->position());
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    EXPECT_EQ(member("Selected_Tool"), 1);
    move({600.f, 500.f});
    EXPECT_EQ(tiara->position(), Vec2(600.f, 500.f));
    EXPECT_NEAR(h().dump().at("members").at("Home_Position").at(0).get<float>(), kRestX, 0.01f);
    up({600.f, 500.f});
}

// The head rectangle lies on the drawn head (hair and face) of whoever is on stage, and the tiara
// or crown put on shows on top of it.
TEST_F(StageTest, TheHeadRectangleLiesOnBothDrawnHeads) {
    launchPrice();
    struct Case {
        const char* tool;
        const char* wearer;
        std::vector<const char*> head;
        const char* worn;
    };
    const Case cases[] = {{"Tiara_Tool", "Princess_Anim", {"Back_Hair", "Fringe", "Face"}, "Crown"},
                          {"Crown_Tool", "Prince_Anim", {"Hair", "Head"}, "Crown2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        std::optional<Rect> head;
        for (const char* slot : c.head) {
            auto box = slotBox(c.wearer, slot);
            ASSERT_TRUE(box.has_value()) << slot;
            head = head ? head->unionWith(*box) : *box;
        }
        EXPECT_TRUE(head->containsPoint(kHead.origin) && head->containsPoint({kHead.maxX(), kHead.maxY()}))
            << "head " << boxText(*head);

        ASSERT_NO_FATAL_FAILURE(crown(c.tool));
        h().wait(2.2);  // the wearer idles again
        auto worn = slotBox(c.wearer, c.worn);
        ASSERT_TRUE(worn.has_value()) << "the worn slot shows nothing";
        // Worn, it spans the rectangle across and sits on it: its lower edge inside it (or below)
        // or at most 15 above, its top above it.
        EXPECT_LE(worn->minX(), kHead.minX()) << "worn " << boxText(*worn);
        EXPECT_GE(worn->maxX(), kHead.maxX()) << "worn " << boxText(*worn);
        EXPECT_GE(worn->maxY(), kHead.maxY()) << "worn " << boxText(*worn);
        EXPECT_LE(worn->minY(), kHead.maxY() + 15.f) << "worn " << boxText(*worn);
        ASSERT_NO_FATAL_FAILURE(waitForStep(std::string(c.tool) == "Tiara_Tool" ? 2 : 3));
    }
}

TEST_F(StageTest, TheLipsAreaAndTheSprayMarksLieOnTheDrawnCharacters) {
    launchPrice();
    ASSERT_NO_FATAL_FAILURE(playUpTo(3));
    // The princess back on stage for the lipstick: the lips area's centre on her drawn lips.
    auto lips = slotBox("Princess_Anim", "Lips_d");
    ASSERT_TRUE(lips.has_value());
    EXPECT_TRUE(lips->containsPoint(sprite("Lips_Dumy")->position()));
    EXPECT_TRUE(lips->intersectsRect(sprite("Lips_Dumy")->boundingBox()));
    // ... and the area no wider than the lips, sharing their middle (the idle sways her a little).
    const Rect area = sprite("Lips_Dumy")->boundingBox();
    EXPECT_NEAR(area.midX(), lips->midX(), 3.f);
    EXPECT_NEAR(area.midY(), lips->midY(), 4.f);
    EXPECT_LE(area.size.width, lips->size.width + 2.f);

    ASSERT_NO_FATAL_FAILURE(paintLips());
    up(lipstickFinger());
    ASSERT_NO_FATAL_FAILURE(waitForStep(4));
    // The prince on stage for the perfume: both marks on his coat.
    auto coat = slotBox("Prince_Anim", "Dress");
    ASSERT_TRUE(coat.has_value());
    for (int k : {1, 2}) EXPECT_TRUE(coat->containsPoint(mark(k)->position())) << "mark " << k;
}

TEST_F(StageTest, TheKissLipsStandWhereTheCouplesFacesMeet) {
    launchPrice();
    ASSERT_NO_FATAL_FAILURE(playUpTo(5));
    const Vec2 lips = sprite("Kiss_Lips")->position();
    for (const char* face : {"pc_Face", "pr_Head"}) {
        auto box = slotBox("Kiss_Anim", face);
        ASSERT_TRUE(box.has_value()) << face;
        EXPECT_TRUE(box->containsPoint(lips)) << face;
    }
    // The lips are drawn over the couple.
    EXPECT_GT(sprite("Kiss_Lips")->localZOrder(), skeletonNode("Kiss_Anim")->localZOrder());
}

}  // namespace
}  // namespace game_test
