// The kit's tool line on a probe activity of three tools: which row a touch takes, what taking
// it does and in which order (the sounds' effect ids follow that order), where the tool glides
// back to, and the hand-over of a finished tool.
#include <algorithm>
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

// Three tools: a jug that pours before the tap, a sponge that starts its sound after it (both
// glide back to a home of their own) and, over the sponge, a comb that is not ready until the
// test says so.
class ToolLineProbe : public game::GameScene<ToolLineProbe, game::ActivityFrame> {
public:
    static constexpr const char* kClassName = "ToolLineProbe";
    static constexpr Vec2 kJugAt{200.f, 300.f};
    static constexpr Vec2 kSpongeAt{600.f, 300.f};
    static constexpr Vec2 kJugHome{210.f, 320.f};

    bool pickAt(Vec2 point) { return pickToolAt(point); }
    bool letGo() { return letGoSelectedTool(); }
    int selected() const { return Selected_Tool; }
    int zoomTarget() const { return Zoom_Target; }
    unsigned loopSound() const { return Loop_Sound_Id; }
    Vec2 home() const { return Home_Position; }

    engine::Sprite* Jug = nullptr;
    engine::Sprite* Sponge = nullptr;
    engine::Sprite* Comb = nullptr;
    bool combReady = false;
    // What the rows' hooks saw, in order: "before" or "pick", with Selected_Tool at that time.
    std::vector<std::string> hooks;

protected:
    void buildStage() override {
        Jug = addSprite(this, "phase1tooljug.png", "Jug", kJugAt);
        Sponge = addSprite(this, "phase1toolsponge.png", "Sponge", kSpongeAt);
        Comb = addSprite(this, "phase1toolcumb.png", "Comb", kSpongeAt);
        for (engine::Sprite* tool : {Jug, Sponge, Comb}) tool->setOpacity(game::kToolReady);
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

}  // namespace
}  // namespace game_test
