// The monkey on the real game with a fault planted in it: when the level map first shows, the
// plant logs an error, replaces the scene with one that is not the game's, or starts a looped
// effect that nothing stops. The monkey must stop at that event, and its reproducer, replayed in
// a fresh game with the same plant, must fail on its last line with the same message, while the
// same script without the last event passes.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/scenes.h"
#include "harness/game/monkey.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

struct Plant {
    std::string name;
    void (*strike)();
    std::string wantedFault;  // a part of the failure message
};

void PrintTo(const Plant& plant, std::ostream* out) { *out << plant.name; }

const std::vector<Plant> kPlants = {
    {"LoggedError", [] { engine::logError("planted fault on the map"); },
     "an error was logged in LevelScreen: planted fault on the map"},
    {"ForeignScene", [] { engine::Director::instance().replaceScene(engine::Scene::create()); },
     "the running scene is 'Scene', not one of the game's"},
    {"LoopWithNoTool", [] { engine::AudioEngine::instance().playEffect("tap.mp3", true); },
     "the looped effect 'tap.mp3' plays in LevelScreen with no tool in hand"},
};

constexpr uint32_t kSeed = 3;

class PlantedFaultTest : public GameTest, public ::testing::WithParamInterface<Plant> {
protected:
    // Launches from the title screen with the plant armed: it strikes once, the first frame
    // after the map shows.
    void launchPlanted() {
        struck_ = std::make_shared<bool>(false);
        auto struck = struck_;
        auto strike = GetParam().strike;
        h().onFrameHooks.push_back([struck, strike](harness::Harness&) {
            if (*struck || sceneNow() != "LevelScreen") return;
            *struck = true;
            strike();
        });
        game_harness::installMonkeyCommands(h());
        launch("MainScreen", 1024, 768, kSeed);
    }

    // A new game in this process, as fresh as the fixture makes one.
    void restart() {
        TearDown();
        SetUp();
    }

    static std::string sceneNow() { return game::sceneClassName(engine::Director::instance().runningScene()); }

    // The script's lines without its header comments.
    static std::vector<std::string> lines(const std::string& script) {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start < script.size()) {
            std::size_t end = script.find('\n', start);
            if (end == std::string::npos) end = script.size();
            out.push_back(script.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }

    std::shared_ptr<bool> struck_;
};

TEST_P(PlantedFaultTest, IsCaughtAndItsReproducerReplaysToIt) {
    launchPlanted();
    game_harness::MonkeySettings settings;
    settings.events = 5000;
    settings.seed = kSeed;
    settings.startScene = "MainScreen";
    const game_harness::MonkeyResult result = game_harness::runMonkey(h(), settings);
    ASSERT_TRUE(result.failed) << result.summary();
    ASSERT_TRUE(*struck_);
    EXPECT_NE(result.failure.find(GetParam().wantedFault), std::string::npos) << result.failure;
    EXPECT_LT(result.eventsRun, settings.events);
    EXPECT_EQ(result.reproducer.rfind("# scene: MainScreen\n# seed: 3\n# size: 1024x768\n", 0), 0u) << result.reproducer;

    const std::vector<std::string> script = lines(result.reproducer);
    ASSERT_GE(script.size(), 2u);
    EXPECT_EQ(script.back(), "monkey-check");

    // The replay fails on its last line, the check, with the monkey's own words.
    restart();
    launchPlanted();
    std::string error;
    EXPECT_FALSE(h().runScript(result.reproducer, error));
    EXPECT_EQ(error.rfind("line " + std::to_string(script.size()) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().wantedFault), std::string::npos) << error;
    EXPECT_DOUBLE_EQ(h().time(), result.gameSeconds);

    // Without its last event (the lines the failure names) the replay passes: the fault is the
    // first one, at that event.
    const std::string lastEvent = result.failure.substr(result.failure.find('(') + 1);
    std::size_t eventLines = 1;
    for (char c : lastEvent.substr(0, lastEvent.find("):"))) eventLines += c == ';';
    std::string shorter;
    for (std::size_t i = 0; i + 1 + eventLines < script.size(); ++i) shorter += script[i] + "\n";
    shorter += "monkey-check\n";
    restart();
    launchPlanted();
    EXPECT_TRUE(h().runScript(shorter, error)) << error;
}

INSTANTIATE_TEST_SUITE_P(EveryCheck, PlantedFaultTest, ::testing::ValuesIn(kPlants),
                         [](const ::testing::TestParamInfo<Plant>& info) { return info.param.name; });

}  // namespace
}  // namespace game_test
