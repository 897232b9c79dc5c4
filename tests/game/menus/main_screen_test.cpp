// The title screen: which taps its busy markers refuse and for how long, a touch that hits the
// title and the play button at once, the audio toggles (their click before the volume change,
// and the mute carried through the map into an activity's panel and back), the kiss, the
// hearts and the Back key.
#include <functional>
#include <ostream>

#include "engine/render/menu.h"
#include "engine/render/sprite.h"
#include "game/app/globals.h"
#include "skeleton/skeleton_animation.h"
#include "tests/game/menus/menus_fixture.h"

namespace game_test {
namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::Vec2;

class MainScreenTest : public MenusTest {
protected:
    void launchTitle(const Screen& screen = kClassicScreen) {
        launchOn("MainScreen", screen);
        ASSERT_EQ(sceneName(), "MainScreen");
        start_ = h().time();
    }
    // Runs frames until `seconds` have passed since the title was built.
    void waitUntilSinceStart(double seconds) {
        const double left = seconds - (h().time() - start_);
        if (left > 0) h().wait(left);
    }
    double sinceStart() { return h().time() - start_; }

    double start_ = 0;
};

// ---- busy windows -------------------------------------------------------------------------------

struct BusyCase {
    const char* label;
    const char* node;     // what is tapped
    bool windowFromATap;  // the window opens with an accepted tap (else with the building)
    double window;        // seconds during which a tap is refused
    std::function<int()> accepted;  // grows by one with every accepted tap
};

std::string busyName(const ::testing::TestParamInfo<BusyCase>& info) { return info.param.label; }
void PrintTo(const BusyCase& c, std::ostream* out) { *out << c.label << ": " << c.node << " busy for " << c.window << " s"; }

class MainScreenBusyTest : public MainScreenTest, public ::testing::WithParamInterface<BusyCase> {};

// A tap a little before the window closes does nothing; one a little after it works.
TEST_P(MainScreenBusyTest, RefusesTapsInsideTheWindowAndTakesThemAfter) {
    const BusyCase& c = GetParam();
    launchTitle();
    double opens = 0;
    if (c.windowFromATap) {
        waitUntilSinceStart(2.9);  // every entrance is over
        const int before = c.accepted();
        h().tap(centerOf(c.node));
        ASSERT_EQ(c.accepted(), before + 1) << "the tap that opens the window was refused";
        opens = sinceStart();
    }
    const int before = c.accepted();

    waitUntilSinceStart(opens + c.window - 0.12);
    h().tap(centerOf(c.node));
    EXPECT_EQ(c.accepted(), before) << "a tap " << (sinceStart() - opens) << " s into the " << c.window
                                    << " s window was taken";

    waitUntilSinceStart(opens + c.window + 0.08);
    h().tap(centerOf(c.node));
    EXPECT_EQ(c.accepted(), before + 1) << "a tap " << (sinceStart() - opens) << " s after the window opened was refused";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MainScreenBusyTest,
    ::testing::Values(
        BusyCase{"PlayEntrance", "Play_Button", false, 1.8, [] { return timesPlayed("button Click.mp3"); }},
        BusyCase{"SoundEntrance", "Sound_Button", false, 1.4, [] { return isSoundOnOff ? 1 : 0; }},
        BusyCase{"MusicEntrance", "Music_Button", false, 1.4, [] { return isMusicOnOff ? 1 : 0; }},
        BusyCase{"CoupleEntrance", "Couple", false, 2.67,
                 [] { return timesPlayed("sounds_standard_soundkiss.mp3"); }},
        BusyCase{"CoupleAfterAKiss", "Couple", true, 2.6,
                 [] { return timesPlayed("sounds_standard_soundkiss.mp3"); }},
        BusyCase{"TitleAfterATap", "Title", true, 2.5, [] { return timesPlayed("title.mp3"); }}),
    busyName);

// The same windows hold on a wide screen, where the squeeze moves everything on the glass.
TEST_F(MainScreenTest, TheToggleEntranceWindowHoldsOnAWideScreen) {
    launchTitle(kWideScreen);
    waitUntilSinceStart(1.28);
    h().tap(centerOf("Sound_Button"));
    EXPECT_FALSE(isSoundOnOff);
    waitUntilSinceStart(1.5);
    h().tap(centerOf("Sound_Button"));
    EXPECT_TRUE(isSoundOnOff);
}

// ---- one touch on the title and the play button ---------------------------------------------------

// The title test does not end the handler: the hearts fly and the play button is pressed by the
// same touch. The play press stops every effect, the title's own sound included, before its click.
TEST_F(MainScreenTest, ATouchOnTitleAndPlayLaunchesTheHeartsAndPressesPlay) {
    launchTitle();
    waitUntilSinceStart(2.9);
    // The art keeps them apart; put the title over the play button to touch both at once.
    engine::Sprite* title = sprite("Title");
    engine::Sprite* play = sprite("Play_Button");
    title->setPosition(play->position());
    const Vec2 at = play->position();
    ASSERT_TRUE(title->boundingBox().containsPoint(at));
    ASSERT_TRUE(play->boundingBox().containsPoint(at));
    AudioEngine::instance().clearRecord();

    h().tap(at);
    const int titleSound = firstEffectCall("title.mp3");
    const int stop = firstCall([](const AudioCall& c) { return c.what == "stopAllEffects"; });
    const int click = firstEffectCall("button Click.mp3");
    ASSERT_GE(titleSound, 0) << "the title was not tapped";
    ASSERT_GE(click, 0) << "the play button was not pressed";
    EXPECT_LT(titleSound, stop);
    EXPECT_LT(stop, click);
    EXPECT_EQ(sprite("Main_Bg")->numberOfRunningActions(), 1u) << "the title's busy marker is not running";
    for (int i = 1; i <= 4; ++i)
        EXPECT_GT(sprite("Kiss_Heart_" + std::to_string(i))->numberOfRunningActions(), 0u) << "heart " << i;
    EXPECT_FALSE(isSoundOnOff);
    EXPECT_EQ(timesPlayed("sounds_standard_soundkiss.mp3"), 0);

    // The bounce ends after 0.4 s and opens the map.
    h().wait(0.3);
    EXPECT_EQ(sceneName(), "MainScreen");
    h().wait(0.15);
    EXPECT_EQ(sceneName(), "LevelScreen");
}

// The hearts fly from the title to a row at y 600 and vanish after their second flight.
TEST_F(MainScreenTest, TheHeartsFlyToARowAboveTheTitleTwice) {
    launchTitle();
    waitUntilSinceStart(2.9);
    const Vec2 from = sprite("Title")->position();
    h().tap(centerOf("Title"));
    // Each heart's highest point in the first flight is the last frame before it lands (the
    // second flight starts in the frame the first ends), shown at full size: it lies on the line
    // from the title to the heart's place in the row.
    Vec2 highest[5];
    float scaleThere[5] = {};
    for (int frame = 0; frame < 66; ++frame) {  // 0.3 s delay + 0.8 s flight
        h().step();
        for (int i = 1; i <= 4; ++i) {
            engine::Sprite* heart = sprite("Kiss_Heart_" + std::to_string(i));
            if (heart->position().y > highest[i].y) {
                highest[i] = heart->position();
                scaleThere[i] = heart->scaleX();
            }
        }
    }
    for (int i = 1; i <= 4; ++i) {
        const Vec2 target(from.x - 220.f + 130.f * (i - 1), 600.f);
        const float progress = (highest[i].y - from.y) / (target.y - from.y);
        EXPECT_GT(progress, 0.95f) << "heart " << i << " never got near the row";
        EXPECT_LE(progress, 1.0f) << "heart " << i << " flew past the row";
        EXPECT_NEAR(highest[i].x, from.x + progress * (target.x - from.x), 0.5f) << "heart " << i;
        EXPECT_NEAR(scaleThere[i], 1.f, 1e-3f) << "heart " << i;
    }
    h().wait(1.1);  // both flights are over
    for (int i = 1; i <= 4; ++i) {
        engine::Sprite* heart = sprite("Kiss_Heart_" + std::to_string(i));
        EXPECT_EQ(heart->numberOfRunningActions(), 0u) << "heart " << i;
        EXPECT_FLOAT_EQ(heart->scaleX(), 0.f) << "heart " << i;
    }
}

// ---- the audio toggles ------------------------------------------------------------------------

struct ToggleCase {
    const char* label;
    const char* button;
    bool* flag;
    const char* volumeCall;  // the audio engine call that changes the volume
    float onVolume;
    const char* onImage;
    const char* mutedImage;
    float (*volume)();
};

std::string toggleName(const ::testing::TestParamInfo<ToggleCase>& info) { return info.param.label; }
void PrintTo(const ToggleCase& c, std::ostream* out) { *out << c.label << ": " << c.button; }

float effectsVolume() { return AudioEngine::instance().effectsVolume(); }
float musicVolume() { return AudioEngine::instance().backgroundMusicVolume(); }

const ToggleCase kToggles[] = {
    {"Sound", "Sound_Button", &isSoundOnOff, "setEffectsVolume", 1.0f, "Sound.png", "Mute.png", &effectsVolume},
    {"Music", "Music_Button", &isMusicOnOff, "setBackgroundMusicVolume", 0.12f, "Music_on.png", "Music_off.png",
     &musicVolume},
};

class MainScreenToggleTest : public MainScreenTest, public ::testing::WithParamInterface<ToggleCase> {};

// Mute and unmute: the flag, the icon and the volume follow, and the button's click is started
// before the volume changes (so muting still clicks audibly).
TEST_P(MainScreenToggleTest, MutesAndUnmutesWithTheClickFirst) {
    const ToggleCase& c = GetParam();
    launchTitle();
    waitUntilSinceStart(2.9);
    EXPECT_TRUE(showsImage(sprite(c.button), c.onImage));
    EXPECT_FLOAT_EQ(c.volume(), c.onVolume);

    for (bool muting : {true, false}) {
        AudioEngine::instance().clearRecord();
        h().tap(centerOf(c.button));
        EXPECT_EQ(*c.flag, muting);
        EXPECT_TRUE(showsImage(sprite(c.button), muting ? c.mutedImage : c.onImage)) << "muting " << muting;
        EXPECT_FLOAT_EQ(c.volume(), muting ? 0.f : c.onVolume);
        const int click = firstEffectCall("tap.mp3");
        const int volume = firstCall([&](const AudioCall& call) { return call.what == c.volumeCall; });
        ASSERT_GE(click, 0) << "no click";
        ASSERT_GE(volume, 0) << "the volume was not set";
        EXPECT_LT(click, volume) << "the volume changed before the click started";
        if (muting && std::string(c.label) == "Sound") {
            EXPECT_FLOAT_EQ(AudioEngine::instance().calls()[click].effectsVolume, 1.0f) << "the click was silenced";
        }
        h().wait(0.45);  // the bounce is over
    }
}

INSTANTIATE_TEST_SUITE_P(Toggles, MainScreenToggleTest, ::testing::ValuesIn(kToggles), toggleName);

// Muted on the title, the map stays muted and the activity's panel shows the muted icons; the
// sound unmuted on the panel shows on the title again, the music still muted.
TEST_F(MainScreenTest, MutingCarriesThroughTheMapIntoThePanelAndBack) {
    launchTitle();
    waitUntilSinceStart(2.9);
    h().tap(centerOf("Sound_Button"));
    h().wait(0.45);
    h().tap(centerOf("Music_Button"));
    h().wait(0.45);
    ASSERT_TRUE(isSoundOnOff && isMusicOnOff);

    h().tap(centerOf("Play_Button"));
    h().wait(0.5);
    ASSERT_EQ(sceneName(), "LevelScreen");
    EXPECT_FLOAT_EQ(effectsVolume(), 0.f);
    EXPECT_FLOAT_EQ(musicVolume(), 0.f);

    h().wait(1.7);  // the first pan is over
    h().tap(centerOf("Level_Arrow_1"));
    h().wait(1.1);
    ASSERT_EQ(sceneName(), "Prince_Spa");
    EXPECT_TRUE(showsImage(need<engine::MenuItemImage>("Sound_Item"), "Mute.png"));
    EXPECT_TRUE(showsImage(need<engine::MenuItemImage>("Music_Item"), "Music_off.png"));
    EXPECT_FLOAT_EQ(effectsVolume(), 0.f);
    EXPECT_FLOAT_EQ(musicVolume(), 0.f);

    h().tap(centerOf("Setting_Item"));
    h().wait(1.1);
    h().tap(centerOf("Sound_Item"));
    EXPECT_FALSE(isSoundOnOff);
    h().wait(0.5);
    h().keyBack();
    h().step();
    ASSERT_EQ(sceneName(), "LevelScreen");
    h().tap(centerOf("Home_Button"));
    h().wait(0.5);
    ASSERT_EQ(sceneName(), "MainScreen");
    EXPECT_TRUE(showsImage(sprite("Sound_Button"), "Sound.png"));
    EXPECT_TRUE(showsImage(sprite("Music_Button"), "Music_off.png"));
    EXPECT_FLOAT_EQ(effectsVolume(), 1.f);
    EXPECT_FLOAT_EQ(musicVolume(), 0.f);
}

// ---- the couple, the sign and the Back key ------------------------------------------------------

// A kiss: the kiss sound, "Tap" on track 0, the ray shown for a while, and 2.6 s later the idle
// programme, which stops the kiss sound by its id and queues the idles on track 1.
TEST_F(MainScreenTest, AKissPlaysThenTheIdleProgrammeStopsItsSound) {
    launchTitle();
    waitUntilSinceStart(2.9);
    AudioEngine::instance().clearRecord();
    h().tap(centerOf("Couple"));
    const int kiss = firstEffectCall("sounds_standard_soundkiss.mp3");
    ASSERT_GE(kiss, 0);
    const unsigned kissId = AudioEngine::instance().calls()[kiss].id;
    auto* couple = need<skeleton::SkeletonAnimation>("Couple");
    EXPECT_EQ(couple->currentAnimation(0), "Tap");
    EXPECT_FALSE(sprite("Ray")->isVisible());
    h().wait(0.3);
    EXPECT_TRUE(sprite("Ray")->isVisible());
    h().wait(2.1);
    EXPECT_FALSE(sprite("Ray")->isVisible());
    EXPECT_EQ(firstCall([&](const AudioCall& c) { return c.what == "stopEffect" && c.id == kissId; }), -1)
        << "the kiss sound was stopped early";
    h().wait(0.3);
    EXPECT_GE(firstCall([&](const AudioCall& c) { return c.what == "stopEffect" && c.id == kissId; }), 0)
        << "the idle programme did not stop the kiss sound";
    EXPECT_GE(couple->queuedCount(1), 400u) << "the idles were not queued";
}

TEST_F(MainScreenTest, TheMoreAppsSignDoesNothing) {
    launchTitle();
    waitUntilSinceStart(2.9);
    AudioEngine::instance().clearRecord();
    const Vec2 sign(990, 760);  // on the sign, above every reach of the title
    ASSERT_TRUE(sprite("More_Apps")->boundingBox().containsPoint(sign));
    h().tap(sign);
    h().wait(0.5);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(host().calls().empty());
    EXPECT_EQ(sceneName(), "MainScreen");
}

// Back asks the host for its exit dialog with a click; the effects are not stopped and the
// title stays.
TEST_F(MainScreenTest, BackAsksTheHostForTheExitDialog) {
    launchTitle();
    waitUntilSinceStart(0.5);
    AudioEngine::instance().clearRecord();
    h().keyBack();
    h().step();
    EXPECT_EQ(host().calls(), std::vector<std::string>{"showExitDialog"});
    EXPECT_TRUE(playedEffect("tap.mp3"));
    EXPECT_EQ(firstCall([](const AudioCall& c) { return c.what == "stopAllEffects"; }), -1);
    EXPECT_EQ(sceneName(), "MainScreen");
}

}  // namespace
}  // namespace game_test
