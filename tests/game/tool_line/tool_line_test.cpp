// The kit's tool line on a probe activity of five tools: which row a touch takes, what taking
// it does and in which order (the sounds' effect ids follow that order), where the tool glides
// back to, the hand-over of a finished tool, a row whose finger drags a copy of its tool, and a
// row that stays busy until home.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "game/kit/kit.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using engine::AudioEngine;
using engine::Vec2;

constexpr const char* kPourLoop = "waterfromrivertopot.mp3";
constexpr const char* kWorkLoop = "soap_mask.mp3";

// Five tools: a jug that pours before the tap, a sponge that starts its sound after it (both
// glide back to a home of their own), over the sponge a comb that is not ready until the test
// says so, a bowl whose brush is a picture (the finger drags a copy of it), and a razor that
// stays busy until home.
class ToolLineProbe : public game::GameScene<ToolLineProbe, game::ActivityFrame> {
public:
    static constexpr const char* kClassName = "ToolLineProbe";
    static constexpr Vec2 kJugAt{200.f, 300.f};
    static constexpr Vec2 kSpongeAt{600.f, 300.f};
    static constexpr Vec2 kJugHome{210.f, 320.f};
    static constexpr Vec2 kBowlAt{400.f, 620.f};
    static constexpr Vec2 kBrushInBowl{115.f, 109.f};
    static constexpr Vec2 kRazorAt{850.f, 150.f};
    static constexpr float kBowlExitX = 1300.f;
    static constexpr float kRazorSlideInX = 700.f;

    bool pickAt(Vec2 point) { return pickToolAt(point); }
    std::optional<float> letGo() { return letGoSelectedTool(); }
    int selected() const { return Selected_Tool; }
    int zoomTarget() const { return Zoom_Target; }
    unsigned loopSound() const { return Loop_Sound_Id; }
    Vec2 home() const { return Home_Position; }

    engine::Sprite* Jug = nullptr;
    engine::Sprite* Sponge = nullptr;
    engine::Sprite* Comb = nullptr;
    engine::Sprite* Bowl = nullptr;
    engine::Sprite* Bowl_Brush = nullptr;
    engine::Sprite* Brush = nullptr;
    engine::Sprite* Razor = nullptr;
    bool combReady = false;
    // What the rows' hooks saw, in order: "before" or "pick", with Selected_Tool at that time.
    std::vector<std::string> hooks;

protected:
    void buildStage() override {
        Jug = addSprite(this, "phase1tooljug.png", "Jug", kJugAt);
        Sponge = addSprite(this, "phase1toolsponge.png", "Sponge", kSpongeAt);
        Comb = addSprite(this, "phase1toolcumb.png", "Comb", kSpongeAt);
        Bowl = addSprite(this, "phase1toolmask.png", "Bowl", kBowlAt);
        Bowl_Brush = addSprite(Bowl, "phase1toolmaskbrush.png", "Bowl_Brush", kBrushInBowl);
        Brush = addSprite(this, "phase1toolmaskbrush.png", "Brush", kBowlAt, 10);
        Brush->setVisible(false);
        Razor = addSprite(this, "phase1toolrazor.png", "Razor", kRazorAt);
        for (engine::Sprite* tool : {Jug, Sponge, Comb, Bowl_Brush, Razor}) tool->setOpacity(game::kToolReady);
        Tool_Line = {
            {.tool = Comb, .slideInX = 800.f, .exitX = 1300.f, .ready = [this] { return combReady; }},
            {.tool = Jug, .slideInX = 100.f, .exitX = 1300.f, .home = kJugHome,
             .beforeTap = [this] {
                 hooks.push_back("before " + std::to_string(Selected_Tool));
                 Loop_Sound_Id = game::playEffect(kPourLoop, true);
             },
             .pick = [this] { hooks.push_back("pick " + std::to_string(Selected_Tool)); }},
            {.tool = Sponge, .slideInX = 500.f, .exitX = 1300.f,
             .pick = [this] { game::startLoopSound(Loop_Sound_Id, kWorkLoop); }},
            {.tool = Bowl_Brush, .holder = Bowl, .dragged = Brush, .exitX = kBowlExitX,
             .pick = [this] {
                 Brush->setPosition(Bowl->position());
                 Brush->setVisible(true);
                 Bowl_Brush->setVisible(false);
             }},
            {.tool = Razor, .slideInX = kRazorSlideInX, .exitX = 1300.f, .busyUntilHome = true},
        };
    }
};

class ToolLineTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch("MainScreen");
        engine::Director::instance().replaceScene(ToolLineProbe::createScene());
        h().step();
        probe_ = layer<ToolLineProbe>();
        ASSERT_NE(probe_, nullptr);
        AudioEngine::instance().clearRecord();
    }

    // The effects started since SetUp, in order, with the ids they were given.
    static std::vector<std::pair<std::string, unsigned>> started() {
        std::vector<std::pair<std::string, unsigned>> out;
        for (const auto& call : AudioEngine::instance().calls())
            if (call.what == "playEffect") out.emplace_back(call.file, call.id);
        return out;
    }

    ToolLineProbe& probe() { return *probe_; }

private:
    ToolLineProbe* probe_ = nullptr;
};

// The jug's pour starts in `beforeTap`: its loop is started, and given its id, before the tap,
// and the row's `pick` runs after the take (Selected_Tool already set). The sponge's loop,
// started in `pick`, comes after the tap. Loop_Sound_Id keeps the pour's id.
TEST_F(ToolLineTest, BeforeTapRunsBeforeTheTapSoundsAndPickAfterTheTake) {
    ASSERT_TRUE(probe().pickAt(ToolLineProbe::kJugAt));
    EXPECT_EQ(probe().selected(), 2);
    EXPECT_EQ(probe().hooks, (std::vector<std::string>{"before 0", "pick 2"}));
    auto effects = started();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].first, kPourLoop);
    EXPECT_EQ(effects[1].first, "tap.mp3");
    EXPECT_LT(effects[0].second, effects[1].second) << "the pour must take its effect id before the tap";
    EXPECT_EQ(probe().loopSound(), effects[0].second);

    probe().letGo();
    AudioEngine::instance().clearRecord();
    ASSERT_TRUE(probe().pickAt(ToolLineProbe::kSpongeAt));
    EXPECT_EQ(probe().selected(), 3);
    effects = started();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].first, "tap.mp3");
    EXPECT_EQ(effects[1].first, kWorkLoop);
    EXPECT_EQ(probe().loopSound(), effects[1].second);
}

// A row's `home` is where the tool glides back to, wherever it was taken; without one, it is
// where the tool stood as it was taken.
TEST_F(ToolLineTest, TheToolGlidesBackToItsRowsHomeElseToWhereItWasTaken) {
    ASSERT_TRUE(probe().pickAt(ToolLineProbe::kJugAt));
    EXPECT_EQ(probe().home(), ToolLineProbe::kJugHome);
    probe().letGo();

    probe().Sponge->setPosition(620.f, 310.f);
    ASSERT_TRUE(probe().pickAt({620.f, 310.f}));
    EXPECT_EQ(probe().home(), Vec2(620.f, 310.f));
}

// The first row under the finger that its `ready` allows is taken: the comb lies over the
// sponge and is passed over until it is ready; a tool that is not ready (opacity) and a touch
// on nothing take nothing and play nothing.
TEST_F(ToolLineTest, TheFirstReadyRowUnderTheFingerIsTaken) {
    ASSERT_TRUE(probe().pickAt(ToolLineProbe::kSpongeAt));
    EXPECT_EQ(probe().selected(), 3);
    probe().letGo();

    probe().combReady = true;
    ASSERT_TRUE(probe().pickAt(ToolLineProbe::kSpongeAt));
    EXPECT_EQ(probe().selected(), 1);
    probe().letGo();

    probe().Jug->setOpacity(game::kToolFinished);
    AudioEngine::instance().clearRecord();
    EXPECT_FALSE(probe().pickAt(ToolLineProbe::kJugAt));
    EXPECT_FALSE(probe().pickAt({900.f, 700.f}));
    EXPECT_EQ(probe().selected(), 0);
    EXPECT_TRUE(started().empty());
    EXPECT_TRUE(probe().hooks.empty());
}

// Let go unfinished, the tool only glides home; finished, it glides home, then flies off to its
// exit x at the height it was let go at, while the next row slides in and becomes Zoom_Target.
TEST_F(ToolLineTest, LettingGoAFinishedToolHandsOverToTheNext) {
    ASSERT_TRUE(probe().pickAt(ToolLineProbe::kJugAt));
    probe().Jug->setPosition(400.f, 500.f);
    EXPECT_FALSE(probe().letGo());
    EXPECT_EQ(probe().selected(), 0);
    EXPECT_EQ(probe().loopSound(), 0u) << "letting go stops the looped sound";
    EXPECT_EQ(probe().zoomTarget(), 0);
    h().wait(1.0);
    EXPECT_EQ(probe().Jug->position(), ToolLineProbe::kJugHome);

    ASSERT_TRUE(probe().pickAt(ToolLineProbe::kJugHome));
    probe().Jug->setPosition(400.f, 500.f);
    probe().Jug->setOpacity(game::kToolFinished);
    EXPECT_TRUE(probe().letGo());
    EXPECT_EQ(probe().zoomTarget(), 3);
    h().wait(2.0);
    EXPECT_EQ(probe().Jug->position(), Vec2(1300.f, 500.f));
    EXPECT_EQ(probe().Sponge->position(), Vec2(500.f, 300.f));
    EXPECT_EQ(probe().Sponge->opacity(), game::kToolReady);
}

// With nothing in hand there is nothing to let go. A row that drags a copy lets go of the copy:
// it glides back to where the bowl stood and hides there, and only then the brush in the bowl
// shows again; the brush in the bowl and the bowl stay where they are, and an unfinished tool
// hands over nothing.
TEST_F(ToolLineTest, LettingGoARowWithACopyGlidesTheCopyHome) {
    EXPECT_EQ(probe().letGo(), std::nullopt);

    ASSERT_TRUE(probe().pickAt(ToolLineProbe::kBowlAt));
    EXPECT_EQ(probe().selected(), 4);
    EXPECT_TRUE(probe().Brush->isVisible());
    probe().Brush->setPosition(400.f, 320.f);
    EXPECT_EQ(probe().letGo(), std::nullopt);
    EXPECT_EQ(probe().selected(), 0);

    h().wait(0.15);
    EXPECT_TRUE(probe().Brush->isVisible()) << "the copy hides only once home";
    EXPECT_FALSE(probe().Bowl_Brush->isVisible());
    h().wait(0.25);
    EXPECT_EQ(probe().Brush->position(), ToolLineProbe::kBowlAt);
    EXPECT_FALSE(probe().Brush->isVisible());
    EXPECT_TRUE(probe().Bowl_Brush->isVisible());
    EXPECT_EQ(probe().Bowl_Brush->position(), ToolLineProbe::kBrushInBowl);
    EXPECT_EQ(probe().Bowl->position(), ToolLineProbe::kBowlAt);
    EXPECT_EQ(probe().zoomTarget(), 0);
}

// Which of a row's two pictures carries kToolFinished: the copy in hand, or the tool it stands
// for.
class ToolLineCopyFinishedTest : public ToolLineTest, public ::testing::WithParamInterface<bool> {};

// Finished, the copy let go 300 points from home glides back in 0.3 s, the time letting go
// returns; once it is home the bowl flies off to its exit x at the height the copy was let go
// at, and the next row slides in and becomes Zoom_Target.
TEST_P(ToolLineCopyFinishedTest, AFinishedCopyHandsOverOnceHome) {
    ASSERT_TRUE(probe().pickAt(ToolLineProbe::kBowlAt));
    probe().Brush->setPosition(400.f, 320.f);
    (GetParam() ? probe().Brush : probe().Bowl_Brush)->setOpacity(game::kToolFinished);
    const std::optional<float> glide = probe().letGo();
    ASSERT_TRUE(glide.has_value());
    EXPECT_NEAR(*glide, 0.3f, 1e-5f);
    EXPECT_EQ(probe().zoomTarget(), 5);

    h().wait(0.25);
    EXPECT_EQ(probe().Bowl->position(), ToolLineProbe::kBowlAt) << "the bowl waits for the copy";
    h().wait(1.2);
    EXPECT_EQ(probe().Bowl->position(), Vec2(ToolLineProbe::kBowlExitX, 320.f));
    EXPECT_EQ(probe().Brush->position(), ToolLineProbe::kBowlAt);
    EXPECT_EQ(probe().Razor->position(), Vec2(ToolLineProbe::kRazorSlideInX, ToolLineProbe::kRazorAt.y));
}

INSTANTIATE_TEST_SUITE_P(FinishedOn, ToolLineCopyFinishedTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Copy" : "Tool"; });

// A row that stays busy until home runs one action more than its glide while it glides back,
// and none once home: the razor two, the sponge, which does not, one. Both glide back 200
// points in 0.2 s.
TEST_F(ToolLineTest, ABusyRowCountsOneActionMoreUntilHome) {
    struct Case {
        engine::Sprite* ToolLineProbe::*tool;
        Vec2 at;
        int number;
        std::size_t onTheWay;
    };
    for (const Case& c : {Case{&ToolLineProbe::Razor, ToolLineProbe::kRazorAt, 5, 2},
                          Case{&ToolLineProbe::Sponge, ToolLineProbe::kSpongeAt, 3, 1}}) {
        engine::Sprite* tool = probe().*c.tool;
        SCOPED_TRACE(tool->name());
        ASSERT_TRUE(probe().pickAt(c.at));
        EXPECT_EQ(probe().selected(), c.number);
        tool->setPosition(c.at.x, c.at.y + 200.f);
        const std::optional<float> glide = probe().letGo();
        EXPECT_EQ(glide, std::nullopt);
        EXPECT_EQ(tool->numberOfRunningActions(), c.onTheWay);
        h().wait(0.1);
        EXPECT_EQ(tool->numberOfRunningActions(), c.onTheWay);
        h().wait(0.15);
        EXPECT_EQ(tool->numberOfRunningActions(), 0u);
        EXPECT_EQ(tool->position(), c.at);
    }
}

}  // namespace
}  // namespace game_test
