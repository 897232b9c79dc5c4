// The settings panel of an activity: the fold-out row, folded buttons that cannot be hit, taps
// refused while a fold or a bounce runs, the two toggles, the screenshot handed to the host
// (and kept from the host when it could not be written), the level button with and without its
// pulse, and the panel opening by itself at the end of the story.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "engine/render/menu.h"
#include "engine/render/png_io.h"
#include "engine/render/render_texture.h"
#include "engine/scene/transition_scene.h"
#include "game/app/globals.h"
#include "game/kit/setting_panel.h"
#include "tests/game/menus/menus_fixture.h"

namespace game_test {
namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::MenuItemImage;
using engine::Vec2;

// Any activity carries the panel; this one's stage does nothing with touches on the corner.
constexpr const char* kActivity = "Prince_Salon";
const char* const kRow[] = {"Level_Item", "Sound_Item", "Music_Item", "Share_Item"};  // left to right

// Seconds until a fold is over: the level button's delay of 0.2 s and its 0.8 s of travel.
constexpr double kFold = 1.0;

class PanelTest : public MenusTest {
protected:
    // A picture still being written would land in the next test's folder and call its host.
    void TearDown() override {
        finishSaves();
        MenusTest::TearDown();
    }

    void launchActivity(const Screen& screen = kClassicScreen) {
        launchOn(kActivity, screen);
        ASSERT_EQ(sceneName(), kActivity);
        h().wait(0.3);
    }
    MenuItemImage* item(const std::string& name) const { return need<MenuItemImage>(name); }
    // The activity's stage holds still from here on, so that frames drawn at different moments
    // can be compared: everything but the overlay stops its actions, timers and animations.
    void holdStageStill() {
        std::function<void(engine::Node*)> freeze = [&](engine::Node* node) {
            node->pause();
            for (engine::Node* child : node->children()) freeze(child);
        };
        for (engine::Node* child : need<engine::Node>("Setting_Layer")->parent()->children())
            if (child->name() != "Setting_Layer") freeze(child);
    }
    game::Setting_panel* panel() const { return need<game::Setting_panel>("Setting_Layer"); }

    // Gear tap, then the fold and the gear's bounce run out.
    void tapGearAndWait() {
        h().tap(centerOf("Setting_Item"));
        h().wait(kFold + 0.05);
    }
    // Smallest and largest uniform scale the level button shows over `seconds`.
    std::pair<float, float> levelScaleRange(double seconds) {
        float low = 1e9f, high = -1e9f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            h().step();
            low = std::min(low, item("Level_Item")->scaleX());
            high = std::max(high, item("Level_Item")->scaleX());
        }
        return {low, high};
    }
    // The four buttons out in one row right of the gear, 112 apart, shown, enabled and still
    // (but for the level button's pulse when it has one).
    void expectRowOut(Vec2 gear, bool levelPulses = false) const {
        for (int k = 0; k < 4; ++k) {
            MenuItemImage* button = item(kRow[k]);
            EXPECT_TRUE(button->isVisible()) << kRow[k];
            EXPECT_TRUE(button->isEnabled()) << kRow[k];
            EXPECT_NEAR(button->position().x, gear.x + 112.f * (k + 1), 1e-3f) << kRow[k];
            EXPECT_NEAR(button->position().y, gear.y, 1e-3f) << kRow[k];
            if (!(levelPulses && k == 0)) {
                EXPECT_EQ(button->numberOfRunningActions(), 0u) << kRow[k];
            }
        }
    }
    std::filesystem::path screenshotFile() const { return writable() / "Image_Save.png"; }
    // Lets the background write finish and its completion run.
    void finishSaves() {
        engine::RenderTexture::waitForPendingSaves();
        h().step(2);
    }
};

// ---- the fold-out row ------------------------------------------------------------------------

class PanelScreenTest : public PanelTest, public ::testing::WithParamInterface<Screen> {};

// Closed, the four buttons sit under the gear, disabled, the music button hidden. The first
// gear tap springs all four out, the music button too, into one row 112 units apart.
TEST_P(PanelScreenTest, TheFirstFoldShowsAllFourButtonsInARow) {
    const Screen& screen = GetParam();
    launchActivity(screen);
    const Vec2 gear = item("Setting_Item")->position();
    const Vec2 expectedGear = screen.iphonPos ? Vec2(-627, 325) : Vec2(-470, 332);
    EXPECT_FLOAT_EQ(gear.x, expectedGear.x);
    EXPECT_FLOAT_EQ(gear.y, expectedGear.y);
    for (const char* name : kRow) {
        EXPECT_FALSE(item(name)->isEnabled()) << name;
        EXPECT_FLOAT_EQ(item(name)->position().x, gear.x) << name;
        EXPECT_FLOAT_EQ(item(name)->position().y, gear.y) << name;
    }
    EXPECT_FALSE(item("Music_Item")->isVisible());
    EXPECT_TRUE(item("Setting_Item")->isEnabled());

    h().tap(centerOf("Setting_Item"));
    EXPECT_TRUE(playedEffect("tap.mp3"));
    EXPECT_GT(item("Setting_Item")->numberOfRunningActions(), 0u) << "the gear does not bounce";
    h().wait(kFold + 0.05);
    expectRowOut(gear);
    EXPECT_FLOAT_EQ(item("Setting_Item")->scaleX(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelScreenTest, ::testing::ValuesIn(kBothScreens), screenName);

// Folded back in, the buttons are hidden, disabled and home under the gear: a tap where each one
// stood reaches none of them, and the gear over the stack is the gear.
TEST_F(PanelTest, FoldedButtonsCannotBeTapped) {
    launchActivity();
    tapGearAndWait();
    Vec2 out[4];
    for (int k = 0; k < 4; ++k) out[k] = centerOf(kRow[k]);
    tapGearAndWait();
    for (const char* name : kRow) {
        EXPECT_FALSE(item(name)->isVisible()) << name;
        EXPECT_FALSE(item(name)->isEnabled()) << name;
        EXPECT_FLOAT_EQ(item(name)->position().x, item("Setting_Item")->position().x) << name;
    }

    AudioEngine::instance().clearRecord();
    for (const Vec2& at : out) h().tap(at);
    h().wait(1.2);
    EXPECT_FALSE(playedEffect("tap.mp3")) << "a folded button took a tap";
    EXPECT_FALSE(isSoundOnOff);
    EXPECT_FALSE(isMusicOnOff);
    EXPECT_EQ(sceneName(), kActivity);
    EXPECT_FALSE(std::filesystem::exists(screenshotFile()));
    EXPECT_TRUE(host().calls().empty());

    // The gear over the stacked buttons is the gear: it folds out again, nothing else happens.
    h().tap(centerOf("Setting_Item"));
    EXPECT_EQ(timesPlayed("tap.mp3"), 1);
    h().wait(kFold + 0.05);
    EXPECT_TRUE(item("Sound_Item")->isEnabled());
    EXPECT_FALSE(isSoundOnOff);
    EXPECT_EQ(sceneName(), kActivity);
}

// ---- taps while something moves ----------------------------------------------------------------

struct BusyPanelCase {
    const char* label;
    bool startOpen;          // the panel is folded out before the first tap
    const char* first;       // the tap that starts the motion
    double after;            // seconds later ...
    const char* second;      // ... this is tapped where it is at that moment
    bool secondClicks;       // the refused tap still plays the click
    bool endsOpen;
};

std::string busyPanelName(const ::testing::TestParamInfo<BusyPanelCase>& info) { return info.param.label; }
void PrintTo(const BusyPanelCase& c, std::ostream* out) {
    *out << c.label << ": " << c.first << ", then " << c.second << " " << c.after << " s later";
}

class PanelBusyTest : public PanelTest, public ::testing::WithParamInterface<BusyPanelCase> {};

TEST_P(PanelBusyTest, ATapWhileItMovesIsRefused) {
    const BusyPanelCase& c = GetParam();
    launchActivity();
    if (c.startOpen) tapGearAndWait();
    h().tap(centerOf(c.first));
    h().wait(c.after);
    const bool soundBefore = isSoundOnOff, musicBefore = isMusicOnOff;
    AudioEngine::instance().clearRecord();
    h().tap(centerOf(c.second));
    EXPECT_EQ(playedEffect("tap.mp3"), c.secondClicks);
    h().wait(kFold + 0.1);
    EXPECT_EQ(isSoundOnOff, soundBefore);
    EXPECT_EQ(isMusicOnOff, musicBefore);
    for (const char* name : kRow) {
        EXPECT_EQ(item(name)->isVisible(), c.endsOpen) << name;
        EXPECT_EQ(item(name)->isEnabled(), c.endsOpen) << name;
    }
    EXPECT_EQ(sceneName(), kActivity);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, PanelBusyTest,
    ::testing::Values(BusyPanelCase{"GearDuringTheFoldOut", false, "Setting_Item", 0.3, "Setting_Item", false, true},
                      BusyPanelCase{"SoundDuringTheFoldOut", false, "Setting_Item", 0.6, "Sound_Item", false, true},
                      BusyPanelCase{"GearDuringTheFoldIn", true, "Setting_Item", 0.5, "Setting_Item", false, false},
                      BusyPanelCase{"MusicDuringTheSoundBounce", true, "Sound_Item", 0.2, "Music_Item", false, true},
                      // The share button's bounce holds the gear only: the click still plays.
                      BusyPanelCase{"GearDuringTheShareBounce", true, "Share_Item", 0.2, "Setting_Item", true, true}),
    busyPanelName);

// ---- the toggles -------------------------------------------------------------------------------

struct PanelToggleCase {
    const char* label;
    const char* item;
    bool* flag;
    const char* volumeCall;
    float onVolume;
    const char* onImage;
    const char* mutedImage;
    float (*volume)();
};

float effectsVolume() { return AudioEngine::instance().effectsVolume(); }
float musicVolume() { return AudioEngine::instance().backgroundMusicVolume(); }

std::string panelToggleName(const ::testing::TestParamInfo<PanelToggleCase>& info) { return info.param.label; }
void PrintTo(const PanelToggleCase& c, std::ostream* out) { *out << c.label << ": " << c.item; }

class PanelToggleTest : public PanelTest, public ::testing::WithParamInterface<PanelToggleCase> {};

TEST_P(PanelToggleTest, MutesAndUnmutesWithTheClickFirst) {
    const PanelToggleCase& c = GetParam();
    launchActivity();
    tapGearAndWait();
    for (bool muting : {true, false}) {
        AudioEngine::instance().clearRecord();
        h().tap(centerOf(c.item));
        EXPECT_EQ(*c.flag, muting);
        EXPECT_TRUE(showsImage(item(c.item), muting ? c.mutedImage : c.onImage)) << "muting " << muting;
        EXPECT_FLOAT_EQ(c.volume(), muting ? 0.f : c.onVolume);
        const int click = firstEffectCall("tap.mp3");
        const int volume = firstCall([&](const AudioCall& call) { return call.what == c.volumeCall; });
        ASSERT_GE(click, 0);
        ASSERT_GE(volume, 0);
        EXPECT_LT(click, volume);
        h().wait(0.45);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, PanelToggleTest,
    ::testing::Values(PanelToggleCase{"Sound", "Sound_Item", &isSoundOnOff, "setEffectsVolume", 1.0f, "Sound.png",
                                      "Mute.png", &effectsVolume},
                      PanelToggleCase{"Music", "Music_Item", &isMusicOnOff, "setBackgroundMusicVolume", 0.12f,
                                      "Music_on.png", "Music_off.png", &musicVolume}),
    panelToggleName);

// A panel built while muted shows the muted icons and keeps the volumes at 0.
TEST_F(PanelTest, ABuiltPanelRestoresTheMutedState) {
    isSoundOnOff = true;
    isMusicOnOff = true;
    launchActivity();
    EXPECT_TRUE(showsImage(item("Sound_Item"), "Mute.png"));
    EXPECT_TRUE(showsImage(item("Music_Item"), "Music_off.png"));
    EXPECT_FLOAT_EQ(effectsVolume(), 0.f);
    EXPECT_FLOAT_EQ(musicVolume(), 0.f);
}

// ---- share ---------------------------------------------------------------------------------------

// Mean absolute difference of the colour channels of two same-sized pictures inside `r` (design
// points, y up; the pictures are 1024 x 768 with rows top first).
double meanDifference(const engine::Image& a, const engine::Image& b, engine::Rect r) {
    double sum = 0;
    long count = 0;
    for (int y = std::max(0, int(r.minY())); y < std::min(a.height, int(r.maxY())); ++y)
        for (int x = std::max(0, int(r.minX())); x < std::min(a.width, int(r.maxX())); ++x) {
            const std::size_t at = (std::size_t(a.height - 1 - y) * a.width + x) * 4;
            for (int ch = 0; ch < 3; ++ch) sum += std::abs(int(a.rgba[at + ch]) - int(b.rgba[at + ch]));
            count += 3;
        }
    return count ? sum / count : 0;
}

engine::Image decode(const std::filesystem::path& file) {
    engine::Image image;
    std::string error;
    EXPECT_TRUE(engine::decodePngFile(file.string(), image, error)) << file << ": " << error;
    return image;
}

// Share writes the scene, without the panel's buttons, over any earlier picture, then asks the
// host for its share sheet, and only once the file is complete.
TEST_F(PanelTest, ShareWritesTheSceneWithoutTheButtonsThenCallsTheHost) {
    launchActivity();
    { std::ofstream(screenshotFile()) << "an earlier picture"; }
    tapGearAndWait();
    holdStageStill();
    engine::Rect buttons = item("Setting_Item")->boundingBox();
    for (const char* name : kRow) buttons = buttons.unionWith(item(name)->boundingBox());
    buttons.origin = buttons.origin + Vec2(512, 384);  // menu space to design space

    h().tap(centerOf("Share_Item"));
    EXPECT_TRUE(host().calls().empty()) << "the host was asked before the picture was written";
    EXPECT_FALSE(logLinesWith("Path is => " + writable().string()).empty());
    finishSaves();
    EXPECT_EQ(host().calls(), std::vector<std::string>{"ShowShareDailog"});
    const engine::Image saved = decode(screenshotFile());
    ASSERT_EQ(saved.width, 1024);
    ASSERT_EQ(saved.height, 768);

    // The same frame on screen with the buttons and without them.
    h().wait(0.5);
    std::string error;
    ASSERT_TRUE(h().runLine("screenshot " + (writable() / "with.png").string(), error)) << error;
    need<engine::Node>("Panel_Menu")->setVisible(false);
    h().step();
    ASSERT_TRUE(h().runLine("screenshot " + (writable() / "without.png").string(), error)) << error;
    need<engine::Node>("Panel_Menu")->setVisible(true);
    const engine::Image with = decode(writable() / "with.png");
    const engine::Image without = decode(writable() / "without.png");
    ASSERT_EQ(with.width, saved.width);

    EXPECT_LT(meanDifference(saved, without, buttons), 2.0) << "the picture differs from the scene under the buttons";
    EXPECT_GT(meanDifference(saved, with, buttons), 10.0) << "the buttons are in the picture";
    EXPECT_LT(meanDifference(saved, without, {0, 0, 1024, 768}), 2.0) << "the scene is not in the picture";
}

// The share picture looks like the screen: as high as the design space, as wide as the window's
// proportions make it, and showing the scene as the window does (on a wide screen stretched
// back from its squeeze, not squashed into 1024 columns).
struct PictureCase {
    Screen screen;
    int width, height;  // of the picture
};

std::string pictureName(const ::testing::TestParamInfo<PictureCase>& info) { return info.param.screen.label; }
void PrintTo(const PictureCase& c, std::ostream* out) {
    PrintTo(c.screen, out);
    *out << ", picture " << c.width << "x" << c.height;
}

// `frame` sampled down (or up) to the picture's size, pixel centre to pixel centre.
engine::Image resampled(const engine::Image& frame, int width, int height) {
    engine::Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(frame.width - 1, int((x + 0.5) * frame.width / width));
            const int sy = std::min(frame.height - 1, int((y + 0.5) * frame.height / height));
            std::copy_n(&frame.rgba[(std::size_t(sy) * frame.width + sx) * 4], 4, &out.rgba[(std::size_t(y) * width + x) * 4]);
        }
    return out;
}

class PanelSharePictureTest : public PanelTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PanelSharePictureTest, HasTheWindowsProportionsAndShowsTheSceneAsTheWindowDoes) {
    const PictureCase& c = GetParam();
    launchActivity(c.screen);
    tapGearAndWait();
    holdStageStill();
    h().tap(centerOf("Share_Item"));
    finishSaves();
    EXPECT_EQ(host().calls(), std::vector<std::string>{"ShowShareDailog"});
    const engine::Image saved = decode(screenshotFile());
    ASSERT_EQ(saved.width, c.width);
    ASSERT_EQ(saved.height, c.height);

    // The frame without the buttons, stretched over the window's proportions as the window
    // stretches the design space it is drawn in.
    h().wait(0.5);
    need<engine::Node>("Panel_Menu")->setVisible(false);
    h().step();
    std::string error;
    ASSERT_TRUE(h().runLine("screenshot " + (writable() / "frame.png").string(), error)) << error;
    const engine::Image frame = decode(writable() / "frame.png");
    const engine::Image shown = resampled(frame, saved.width, saved.height);
    EXPECT_LT(meanDifference(saved, shown, {0, 0, float(saved.width), float(saved.height)}), 4.0)
        << "the picture does not show the scene as the window does";
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelSharePictureTest,
                         ::testing::Values(PictureCase{kClassicScreen, 1024, 768},
                                           PictureCase{kWideScreen, 1365, 768},
                                           PictureCase{{"Wide16x10", 1280, 800, 0}, 1228, 768}),
                         pictureName);

struct BlockedCase {
    const char* label;
    void (*block)(const std::filesystem::path& writable);
};

std::string blockedName(const ::testing::TestParamInfo<BlockedCase>& info) { return info.param.label; }
void PrintTo(const BlockedCase& c, std::ostream* out) { *out << c.label; }

class PanelShareBlockedTest : public PanelTest, public ::testing::WithParamInterface<BlockedCase> {};

// A picture that cannot be written is logged and not shared; the panel keeps working.
TEST_P(PanelShareBlockedTest, LogsAndDoesNotCallTheHost) {
    launchActivity();
    tapGearAndWait();
    GetParam().block(writable());
    engine::Log::clearCaptured();
    h().tap(centerOf("Share_Item"));
    finishSaves();
    h().wait(0.5);
    EXPECT_TRUE(host().calls().empty()) << "the host was asked to share a picture that does not exist";
    EXPECT_FALSE(logLinesWith("Image_Save.png").empty()) << "the failure was not logged by name";
    EXPECT_EQ(sceneName(), kActivity);

    h().tap(centerOf("Sound_Item"));
    EXPECT_TRUE(isSoundOnOff) << "the panel stopped working";
}

INSTANTIATE_TEST_SUITE_P(
    Blocked, PanelShareBlockedTest,
    ::testing::Values(
        BlockedCase{"AFolderNamedLikeThePicture",
                    [](const std::filesystem::path& dir) { std::filesystem::create_directories(dir / "Image_Save.png"); }},
        BlockedCase{"TheWritableDirIsAFile",
                    [](const std::filesystem::path& dir) {
                        const std::filesystem::path file = dir / "not-a-folder";
                        { std::ofstream(file) << "x"; }
                        engine::FileUtils::instance().setWritablePath(file.string());
                    }}),
    blockedName);

// ---- the level button and the panel opening by itself ---------------------------------------------

// Level while the button pulses: the pulse ends, the button bounces back to its size, every effect
// stops before the second click, and the map comes through a one-second fade.
TEST_F(PanelTest, LevelStopsThePulseAndStillFadesToTheMap) {
    launchActivity();
    panel()->OpenSettingPanel();
    h().wait(kFold + 0.3);
    MenuItemImage* level = item("Level_Item");
    ASSERT_GT(level->numberOfRunningActions(), 0u) << "no pulse";
    AudioEngine::instance().clearRecord();

    h().tap(centerOf("Level_Item"));
    const auto& calls = AudioEngine::instance().calls();
    const int first = firstEffectCall("tap.mp3");
    const int stop = firstCall([](const AudioCall& c) { return c.what == "stopAllEffects"; });
    const int second = firstCall([](const AudioCall& c) { return c.what == "playEffect" && c.file == "tap.mp3"; },
                                 static_cast<std::size_t>(first + 1));
    ASSERT_GE(first, 0);
    EXPECT_LT(first, stop);
    EXPECT_LT(stop, second) << "no click after the effects stopped (" << calls.size() << " calls)";
    EXPECT_TRUE(dynamic_cast<engine::TransitionScene*>(engine::Director::instance().runningScene()))
        << "the map did not come through a transition";

    h().wait(0.45);
    EXPECT_EQ(level->numberOfRunningActions(), 0u) << "the pulse goes on";
    EXPECT_FLOAT_EQ(level->scaleX(), 1.f);
    EXPECT_NE(sceneName(), "LevelScreen") << "the fade ended early";
    h().wait(0.65);
    EXPECT_EQ(sceneName(), "LevelScreen");
}

struct AutoOpenCase {
    const char* label;
    bool openedByGear;
    float pulseLow, pulseHigh;
};

std::string autoOpenName(const ::testing::TestParamInfo<AutoOpenCase>& info) { return info.param.label; }
void PrintTo(const AutoOpenCase& c, std::ostream* out) { *out << c.label; }

class PanelAutoOpenTest : public PanelTest, public ::testing::WithParamInterface<AutoOpenCase> {};

// Opening by itself folds out without a click or a gear bounce (when closed) and makes the level
// button pulse; a second call changes nothing.
TEST_P(PanelAutoOpenTest, OpensOnceAndPulsesTheLevelButton) {
    const AutoOpenCase& c = GetParam();
    launchActivity();
    if (c.openedByGear) tapGearAndWait();
    AudioEngine::instance().clearRecord();

    panel()->OpenSettingPanel();
    EXPECT_TRUE(played().empty()) << "opening by itself clicked";
    EXPECT_EQ(item("Setting_Item")->numberOfRunningActions(), 0u) << "the gear bounced";
    h().wait(kFold + 0.05);
    for (const char* name : kRow) {
        EXPECT_TRUE(item(name)->isVisible()) << name;
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    }
    const auto [low, high] = levelScaleRange(1.0);
    EXPECT_NEAR(low, c.pulseLow, 0.02f);
    EXPECT_NEAR(high, c.pulseHigh, 0.02f);

    const std::size_t running = item("Level_Item")->numberOfRunningActions();
    panel()->OpenSettingPanel();
    EXPECT_EQ(item("Level_Item")->numberOfRunningActions(), running) << "a second call added a pulse";
    EXPECT_EQ(item("Sound_Item")->numberOfRunningActions(), 0u) << "a second call folded";
    const auto [low2, high2] = levelScaleRange(1.0);
    EXPECT_NEAR(low2, c.pulseLow, 0.02f);
    EXPECT_NEAR(high2, c.pulseHigh, 0.02f);

    // The gear still folds the panel in, which ends the pulse.
    tapGearAndWait();
    EXPECT_FALSE(item("Level_Item")->isVisible());
    EXPECT_EQ(item("Level_Item")->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(item("Level_Item")->scaleX(), 1.f);
}

// Opening by itself while the gear is folding the panel in: the fold-in gives way, and the
// row comes out complete, every button in its place.
TEST_F(PanelTest, OpeningByItselfDuringAFoldInBringsTheWholeRowOut) {
    launchActivity();
    const Vec2 gear = item("Setting_Item")->position();
    tapGearAndWait();
    h().tap(centerOf("Setting_Item"));
    h().wait(0.4);
    ASSERT_GT(item("Sound_Item")->numberOfRunningActions(), 0u) << "the fold-in is over already";

    panel()->OpenSettingPanel();
    h().wait(kFold + 0.05);
    expectRowOut(gear, true);
    // And the gear folds it in again as usual.
    tapGearAndWait();
    for (const char* name : kRow) EXPECT_FALSE(item(name)->isVisible()) << name;
}

INSTANTIATE_TEST_SUITE_P(States, PanelAutoOpenTest,
                         ::testing::Values(AutoOpenCase{"FromClosed", false, 0.7f, 1.0f},
                                           AutoOpenCase{"AlreadyOpen", true, 0.7f, 0.8f}),
                         autoOpenName);

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// Two share taps in quick succession, the second while the first picture is usually still
// being written: no write fails, the picture on disk is whole, and the host is asked once for
// every picture written.
TEST_F(PanelTest, TwoQuickShareTapsLeaveAWholePictureAndShareWhatWasWritten) {
    launchActivity();
    tapGearAndWait();
    engine::Log::clearCaptured();
    h().tap(centerOf("Share_Item"));
    h().tap(centerOf("Share_Item"));
    finishSaves();
    h().wait(0.5);
    EXPECT_TRUE(logLinesWith("failed").empty()) << logLinesWith("failed").front();
    EXPECT_TRUE(logLinesWith("could not be written").empty());
    const std::size_t written = logLinesWith("Path is => ").size();
    EXPECT_GE(written, 1u);
    EXPECT_EQ(host().calls(), std::vector<std::string>(written, "ShowShareDailog"));
    const engine::Image saved = decode(screenshotFile());
    EXPECT_EQ(saved.width, 1024);
    EXPECT_EQ(saved.height, 768);
    EXPECT_FALSE(std::filesystem::exists(writable() / "Image_Save.png.partial"));

    // Once the picture is written, share works again.
    h().wait(0.5);
    h().tap(centerOf("Share_Item"));
    finishSaves();
    EXPECT_EQ(host().calls().size(), written + 1);
}

}  // namespace
}  // namespace game_test
