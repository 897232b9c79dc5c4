// The level map: the first pan, the scroll position it keeps in `XPosition`, dragging and its
// limits, what counts as a tap, which entry a tap chooses, the one-second wait after a choice,
// the home button, the Back key and the music it restores after the wedding.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/render/sprite.h"
#include "game/app/globals.h"
#include "game/kit/mhelper.h"
#include "tests/game/menus/menus_fixture.h"

namespace game_test {
namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::Vec2;

float leftEnd(const Screen& s) { return 116.f - static_cast<float>(s.iphonPos); }   // largest x
float rightEnd(const Screen& s) { return static_cast<float>(s.iphonPos) - 1364.f; }  // smallest x

class LevelScreenTest : public MenusTest {
protected:
    engine::Node* landscape() const { return need<engine::Node>("Backgroud_Layer"); }
    float scrollX() const { return landscape()->position().x; }

    // A later visit: the map opens at `x` without the pan.
    void launchMapAt(float x, const Screen& screen = kClassicScreen) {
        IsFirst = true;
        XPosition = x;
        launchOn("LevelScreen", screen);
        ASSERT_EQ(sceneName(), "LevelScreen");
    }
    // The first visit of the run, waited out until the pan is over.
    void launchMapAfterThePan(const Screen& screen = kClassicScreen) {
        launchOn("LevelScreen", screen);
        ASSERT_EQ(sceneName(), "LevelScreen");
        ASSERT_TRUE(waitUntil([&] { return landscape()->numberOfRunningActions() == 0; }, 2.0));
    }

    // The scroll position that brings a landscape point to the middle of the screen, within
    // the scroll range.
    static float scrollToShow(float landscapeX, const Screen& screen = kClassicScreen) {
        return std::clamp(512.f - landscapeX, rightEnd(screen), leftEnd(screen));
    }
    // Centre of a landscape node's bounding box in the landscape's own coordinates.
    Vec2 landscapeCenter(const std::string& name) const { return need<engine::Node>(name)->boundingBox().center(); }

    // The sparkle bursts the map has added to the landscape (z 80).
    std::vector<engine::Node*> bursts() const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : landscape()->children())
            if (child->localZOrder() == 80) found.push_back(child);
        return found;
    }
};

// ---- the first pan ----------------------------------------------------------------------------

class LevelScreenPanTest : public LevelScreenTest, public ::testing::WithParamInterface<Screen> {};

// The first visit starts at the right end, waits 0.2 s, and pans to the left end in 1.4 s.
TEST_P(LevelScreenPanTest, TheFirstVisitPansFromTheRightEndToTheLeftEnd) {
    const Screen& screen = GetParam();
    launchOn("LevelScreen", screen);
    EXPECT_TRUE(IsFirst);
    EXPECT_FLOAT_EQ(scrollX(), rightEnd(screen));
    EXPECT_FLOAT_EQ(landscape()->position().y, 0.f);
    auto at = [&](double seconds) { h().wait(seconds - h().time()); };  // since the map was built
    at(0.15);
    EXPECT_FLOAT_EQ(scrollX(), rightEnd(screen)) << "the pan started before its 0.2 s delay";
    at(0.9);  // half of the move
    const float half = (scrollX() - rightEnd(screen)) / (leftEnd(screen) - rightEnd(screen));
    EXPECT_NEAR(half, 0.5f, 0.03f);
    at(1.55);
    EXPECT_LT(scrollX(), leftEnd(screen)) << "the pan ended early";
    at(1.65);
    EXPECT_FLOAT_EQ(scrollX(), leftEnd(screen));
    EXPECT_EQ(landscape()->numberOfRunningActions(), 0u);
}

// While the pan runs a touch neither drags (not even once the pan is over) nor taps.
TEST_P(LevelScreenPanTest, TouchesDuringThePanNeitherDragNorChoose) {
    const Screen& screen = GetParam();
    XPosition = 999.f;  // not read on a first visit; a tap would overwrite it
    launchOn("LevelScreen", screen);
    h().wait(0.8);
    h().tap(centerOf("Level_Arrow_2"));
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 0);
    EXPECT_FLOAT_EQ(XPosition, 999.f);

    h().touchDown({600, 400});
    h().wait(1.0);
    ASSERT_EQ(landscape()->numberOfRunningActions(), 0u);
    h().touchMove({300, 400});
    h().touchMove({200, 380});
    EXPECT_FLOAT_EQ(scrollX(), leftEnd(screen)) << "a touch begun during the pan dragged the map";
    h().touchUp({200, 380});
    h().wait(1.2);
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_TRUE(bursts().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelScreenPanTest, ::testing::ValuesIn(kBothScreens), screenName);

// ---- where later visits start ----------------------------------------------------------------

struct VisitCase {
    const char* label;
    const char* from;  // the scene the map is reached from; empty: `XPosition` set directly
    float stored;      // `XPosition` on a 4:3 screen (the value given) ...
    float storedWide;  // ... and on a wide one
};

std::string visitName(const ::testing::TestParamInfo<std::tuple<VisitCase, Screen>>& info) {
    return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
}

void PrintTo(const VisitCase& c, std::ostream* out) {
    *out << c.label << " (from " << (*c.from ? c.from : "a set XPosition") << ")";
}

class LevelScreenVisitTest : public LevelScreenTest,
                             public ::testing::WithParamInterface<std::tuple<VisitCase, Screen>> {};

// A later visit opens where the scene before stored the position, without a pan.
TEST_P(LevelScreenVisitTest, OpensAtTheStoredPositionWithoutAPan) {
    const auto& [c, screen] = GetParam();
    IsFirst = true;
    XPosition = 999.f;
    if (std::string(c.from).empty()) {
        launchMapAt(screen.iphonPos ? c.storedWide : c.stored, screen);
    } else {
        launchOn(c.from, screen);
        ASSERT_EQ(sceneName(), c.from);
        if (std::string(c.from) == "MainScreen") {
            h().wait(2.0);
            h().tap(centerOf("Play_Button"));
            h().wait(0.45);
        } else {
            h().wait(0.3);
            h().keyBack();
            h().step();
        }
        ASSERT_EQ(sceneName(), "LevelScreen");
    }
    EXPECT_FLOAT_EQ(scrollX(), screen.iphonPos ? c.storedWide : c.stored);
    EXPECT_EQ(landscape()->numberOfRunningActions(), 0u) << "a later visit panned";
}

INSTANTIATE_TEST_SUITE_P(
    Visits, LevelScreenVisitTest,
    ::testing::Combine(::testing::Values(VisitCase{"FromTheTitle", "MainScreen", 116.f, -51.f},
                                         VisitCase{"FromTheBath", "Prince_Spa", 116.f, -51.f},
                                         VisitCase{"HorseWashValue", "", -302.31f, -302.31f},
                                         VisitCase{"HorseRideValue", "", -953.74f, -953.74f},
                                         VisitCase{"WeddingValue", "", -1364.f, -1197.f}),
                       ::testing::ValuesIn(kBothScreens)),
    visitName);

// ---- dragging ---------------------------------------------------------------------------------

class LevelScreenDragTest : public LevelScreenTest, public ::testing::WithParamInterface<Screen> {};

// Only the horizontal part of a drag moves the map, by the finger's distance in the layer's own
// units (the squeeze removed), and never past either end.
TEST_P(LevelScreenDragTest, DragsHorizontallyAndStopsAtBothEnds) {
    const Screen& screen = GetParam();
    const float squeeze = screen.iphonPos ? 0.75f : 1.f;
    launchMapAfterThePan(screen);

    h().drag({300, 400}, {900, 300}, 10);
    EXPECT_FLOAT_EQ(scrollX(), leftEnd(screen)) << "dragged past the left end";
    EXPECT_FLOAT_EQ(landscape()->position().y, 0.f);

    h().drag({700, 400}, {600, 500}, 5);
    EXPECT_NEAR(scrollX(), leftEnd(screen) - 100.f / squeeze, 1e-3f);
    EXPECT_FLOAT_EQ(landscape()->position().y, 0.f);

    for (int i = 0; i < 3; ++i) h().drag({950, 400}, {50, 400}, 10);
    EXPECT_FLOAT_EQ(scrollX(), rightEnd(screen)) << "dragged past the right end";

    // Back from the end at once: the overshoot is not remembered.
    h().touchDown({500, 400});
    h().touchMove({100, 400});
    h().touchMove({160, 400});
    EXPECT_NEAR(scrollX(), rightEnd(screen) + 60.f / squeeze, 1e-3f);
    h().touchUp({160, 400});
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelScreenDragTest, ::testing::ValuesIn(kBothScreens), screenName);

// ---- the pictures ------------------------------------------------------------------------------

// The horse at the wash entry is clean. Its skeleton is the wash's, which carries the mud, dust,
// tangled mane and tail, leaves, soap and bad teeth showing or ready to show; the map hides all
// of them.
TEST_F(LevelScreenTest, TheHorseAtTheWashEntryShowsNoDirt) {
    launchMapAt(0.f);
    auto* horse = need<skeleton::SkeletonAnimation>("Dirty_Horse");
    ASSERT_NE(horse, nullptr);
    std::vector<std::string> dirt = {"sponge_dirt", "sponge_dirt2", "scrub_dirt", "scrub_dirt2",
                                     "cumb_Hair", "Cumb_tail", "Teeth_d"};
    for (int i = 1; i <= 17; ++i) {
        dirt.push_back("L_" + std::to_string(i));
        dirt.push_back("L_1_" + std::to_string(i));
    }
    for (int i = 1; i <= 35; ++i) dirt.push_back(std::to_string(i) + "_bubble");
    for (const std::string& slot : dirt) {
        ASSERT_NE(horse->findSlot(slot), nullptr) << "the horse has no slot " << slot;
        EXPECT_EQ(game::mHelper::GetItemOpacity(horse, slot), 0.f) << slot << " shows on the map";
    }
    // The clean coat itself still shows.
    for (const char* coat : {"Body", "Neck", "Head", "Mane", "Tail"})
        EXPECT_EQ(game::mHelper::GetItemOpacity(horse, coat), 1.f) << coat;
}

// ---- taps -------------------------------------------------------------------------------------

// A touch that moves at all is a drag: it chooses nothing and stores nothing. A tap stores the
// scroll position even where it chooses nothing.
TEST_F(LevelScreenTest, OnlyATouchThatDidNotMoveIsATapAndEveryTapStoresThePosition) {
    launchMapAfterThePan();
    h().drag({600, 400}, {560, 400}, 4);
    const float x = scrollX();
    ASSERT_FLOAT_EQ(x, 76.f);
    XPosition = 999.f;

    const Vec2 arrow = centerOf("Level_Arrow_1");
    h().touchDown(arrow);
    h().touchMove({arrow.x + 1.f, arrow.y});
    h().touchUp({arrow.x + 1.f, arrow.y});
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 0) << "a touch that moved chose entry 1";
    EXPECT_FLOAT_EQ(XPosition, 999.f) << "a touch that moved stored the position";
    EXPECT_FLOAT_EQ(scrollX(), x + 1.f);

    const Vec2 sky(600, 700);
    h().tap(sky);
    EXPECT_FLOAT_EQ(XPosition, x + 1.f);
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 0);
    h().wait(1.2);
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_TRUE(bursts().empty());
}

// A touch that began on the home button is never a tap on the map, even when it ends exactly
// where an earlier tap began.
TEST_F(LevelScreenTest, ATouchFromTheHomeButtonIsNoTapWhereverItEnds) {
    launchMapAfterThePan();
    const Vec2 sky(600, 700);
    h().tap(sky);
    ASSERT_FLOAT_EQ(XPosition, scrollX());
    XPosition = 999.f;

    h().touchDown(centerOf("Home_Button"));
    h().touchMove(sky);
    h().touchUp(sky);
    EXPECT_FLOAT_EQ(XPosition, 999.f) << "the touch from the home button counted as a tap";
}

struct EntryCase {
    const char* node;  // the picture or the arrow tapped
    int entry;
    const char* activity;
    const char* picture;  // the burst is placed by the picture
    Vec2 burstOffset;
};

std::string entryName(const ::testing::TestParamInfo<EntryCase>& info) { return info.param.node; }
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.node << " to " << c.activity; }

class LevelScreenEntryTest : public LevelScreenTest, public ::testing::WithParamInterface<EntryCase> {};

// The picture and the arrow of every entry choose it: a sparkle burst in the landscape, the
// position stored, and the entry's activity one second later.
TEST_P(LevelScreenEntryTest, ChoosesTheEntryAndOpensItsActivityOneSecondLater) {
    const EntryCase& c = GetParam();
    launchMapAt(0.f);
    const float x = scrollToShow(landscapeCenter(c.node).x);
    landscape()->setPositionX(x);
    XPosition = 999.f;

    h().tap(centerOf(c.node));
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 1);
    EXPECT_FLOAT_EQ(XPosition, x);
    const auto made = bursts();
    ASSERT_EQ(made.size(), 1u) << "no sparkle burst";
    const Vec2 expected = need<engine::Node>(c.picture)->position() + c.burstOffset;
    EXPECT_NEAR(made[0]->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(made[0]->position().y, expected.y, 1e-3f);

    h().wait(0.9);
    EXPECT_EQ(sceneName(), "LevelScreen");
    h().wait(0.15);
    EXPECT_EQ(sceneName(), c.activity);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LevelScreenEntryTest,
    ::testing::Values(EntryCase{"Bath_Character", 1, "Prince_Spa", "Bath_Character", {0, 100}},
                      EntryCase{"Level_Arrow_1", 1, "Prince_Spa", "Bath_Character", {0, 100}},
                      EntryCase{"Care_Front", 2, "Horse_Clining", "Care_Front", {0, 0}},
                      EntryCase{"Level_Arrow_2", 2, "Horse_Clining", "Care_Front", {0, 0}},
                      EntryCase{"Ride_Sign", 3, "Horse_Riding", "Ride_Sign", {0, 0}},
                      EntryCase{"Level_Arrow_3", 3, "Horse_Riding", "Ride_Sign", {0, 0}},
                      EntryCase{"Wedding_Sign", 4, "Phase4", "Wedding_Sign", {0, 0}},
                      EntryCase{"Level_Arrow_4", 4, "Phase4", "Wedding_Sign", {0, 0}}),
    entryName);

// Where the areas of two entries overlap the lower number wins, even when the higher entry's
// arrow is drawn on top. The art keeps them apart, so an arrow is moved onto a picture.
TEST_F(LevelScreenTest, ATapOnTwoEntriesChoosesTheLowerNumber) {
    struct Overlap {
        const char* picture;
        const char* arrowMoved;
        const char* activity;
    };
    for (const Overlap& o : {Overlap{"Bath_Character", "Level_Arrow_2", "Prince_Spa"},
                             Overlap{"Care_Front", "Level_Arrow_4", "Horse_Clining"},
                             Overlap{"Ride_Sign", "Level_Arrow_4", "Horse_Riding"}}) {
        SCOPED_TRACE(o.arrowMoved + std::string(" on ") + o.picture);
        launchMapAt(0.f);
        const Vec2 at = landscapeCenter(o.picture);
        need<engine::Node>(o.arrowMoved)->setPosition(at);
        landscape()->setPositionX(scrollToShow(at.x));
        h().tap(landscape()->convertToWorldSpace(at));
        ASSERT_EQ(bursts().size(), 1u);
        h().wait(1.05);
        EXPECT_EQ(sceneName(), o.activity);
    }
}

// ---- the wait after a choice --------------------------------------------------------------------

// During the wait the map still drags and a tap still stores the position, but chooses nothing:
// no second burst, and the first entry opens on the first entry's time.
TEST_F(LevelScreenTest, ASecondTapDuringTheWaitChoosesNothing) {
    launchMapAt(116.f);
    h().tap(centerOf("Level_Arrow_1"));
    const double chosen = h().time();
    ASSERT_EQ(bursts().size(), 1u);
    h().drag({800, 600}, {770, 600}, 3);
    const float x = scrollX();
    ASSERT_FLOAT_EQ(x, 86.f) << "the map did not drag during the wait";
    h().tap(centerOf("Level_Arrow_2"));
    EXPECT_EQ(bursts().size(), 1u);
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 1);
    EXPECT_FLOAT_EQ(XPosition, x);
    h().wait(chosen + 0.95 - h().time());
    EXPECT_EQ(sceneName(), "LevelScreen");
    h().wait(0.1);
    EXPECT_EQ(sceneName(), "Prince_Spa");
}

// Back during the wait, early or just before the activity would open: effects stop, the tap
// sounds, the title comes up and the chosen activity never does.
TEST_F(LevelScreenTest, BackDuringTheWaitReturnsToTheTitleForGood) {
    for (double after : {0.3, 0.98}) {
        SCOPED_TRACE("Back " + std::to_string(after) + " s after the choice");
        launchMapAt(116.f);
        h().tap(centerOf("Level_Arrow_1"));
        h().wait(after);
        AudioEngine::instance().clearRecord();
        h().keyBack();
        const int stop = firstCall([](const AudioCall& c) { return c.what == "stopAllEffects"; });
        const int tap = firstEffectCall("tap.mp3");
        ASSERT_GE(stop, 0);
        EXPECT_GT(tap, stop);
        h().step();
        EXPECT_EQ(sceneName(), "MainScreen");
        h().wait(1.0);
        EXPECT_EQ(sceneName(), "MainScreen");
    }
}

// The home button works in every state, the pan included: a click, a bounce, then the title.
TEST_F(LevelScreenTest, TheHomeButtonReturnsToTheTitleEvenDuringThePan) {
    launchOn("LevelScreen", kWideScreen);
    h().wait(0.5);
    ASSERT_GT(landscape()->numberOfRunningActions(), 0u);
    h().tap(centerOf("Home_Button"));
    EXPECT_TRUE(playedEffect("tap.mp3"));
    h().wait(0.3);
    EXPECT_EQ(sceneName(), "LevelScreen");
    h().wait(0.15);
    EXPECT_EQ(sceneName(), "MainScreen");
}

// ---- music -----------------------------------------------------------------------------------

// After the wedding music the map starts the normal music again, once; a muted music volume
// stays muted. Other visits leave the music alone.
TEST_F(LevelScreenTest, RestartsTheNormalMusicOnlyAfterTheWeddingMusic) {
    struct MusicCase {
        bool weddingMusic;
        bool musicMuted;
    };
    for (const MusicCase& c : {MusicCase{true, false}, MusicCase{true, true}, MusicCase{false, false}}) {
        SCOPED_TRACE(std::string(c.weddingMusic ? "after the wedding" : "a plain visit") +
                     (c.musicMuted ? ", muted" : ""));
        isMusicOnOff = c.musicMuted;
        launchMapAt(116.f);
        // As the title or a panel leaves it when the music is muted.
        if (c.musicMuted) AudioEngine::instance().setBackgroundMusicVolume(0.f);
        AudioEngine::instance().clearRecord();
        IsBgChange = c.weddingMusic;
        engine::Director::instance().replaceScene(game::createSceneNamed("LevelScreen"));
        h().step();
        ASSERT_EQ(sceneName(), "LevelScreen");
        const int started = firstCall([](const AudioCall& a) { return a.what == "playBackgroundMusic"; });
        if (c.weddingMusic) {
            ASSERT_GE(started, 0);
            EXPECT_EQ(AudioEngine::instance().calls()[started].file, "OtherView.mp3");
            EXPECT_TRUE(AudioEngine::instance().calls()[started].loop);
        } else {
            EXPECT_EQ(started, -1);
        }
        EXPECT_FALSE(IsBgChange);
        EXPECT_FLOAT_EQ(AudioEngine::instance().backgroundMusicVolume(), c.musicMuted ? 0.f : 0.12f);
    }
}

}  // namespace
}  // namespace game_test
