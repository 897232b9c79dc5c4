// A child does not follow the script: every scene, on a 4:3 and a wide screen, gets a few
// hundred random taps, drags from its nodes to anywhere, Back presses, trips to the background
// and waits. The game must never crash, always show a scene of the game, and log no error.
// Runs under the sanitizers with the rest of the suite, which is where this pays off most.
#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using engine::Vec2;

struct RandomTouchCase {
    std::string scene;
    float width, height;
};

void PrintTo(const RandomTouchCase& c, std::ostream* out) { *out << c.scene << " " << c.width << "x" << c.height; }

std::string caseName(const ::testing::TestParamInfo<RandomTouchCase>& info) {
    return info.param.scene + "_" + std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

std::vector<RandomTouchCase> everySceneOnBothScreens() {
    std::vector<RandomTouchCase> cases;
    for (const std::string& scene : game::sceneClassNames())
        for (auto [w, h] : {std::pair{1024.f, 768.f}, std::pair{1920.f, 1080.f}}) cases.push_back({scene, w, h});
    return cases;
}

class RandomTouchTest : public GameTest, public ::testing::WithParamInterface<RandomTouchCase> {
protected:
    // Centres of the visible nodes of the shown scene, in design coordinates: the places a
    // child aims at (tools, buttons, characters).
    std::vector<Vec2> targets() const {
        std::vector<Vec2> found;
        std::vector<engine::Node*> pending;
        if (engine::Node* scene = engine::Director::instance().runningScene()) pending.push_back(scene);
        while (!pending.empty()) {
            engine::Node* node = pending.back();
            pending.pop_back();
            if (!node->isVisible()) continue;
            if (node->parent()) found.push_back(node->parent()->convertToWorldSpace(node->boundingBox().center()));
            for (engine::Node* child : node->children()) pending.push_back(child);
        }
        return found;
    }
};

TEST_P(RandomTouchTest, NothingBreaksTheGame) {
    const RandomTouchCase& c = GetParam();
    launch(c.scene, c.width, c.height);
    const auto& known = game::sceneClassNames();
    std::mt19937 random(std::hash<std::string>{}(caseName({c, 0})));
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    // A little beyond the design space too: fingers land on the screen's edges.
    auto anywhere = [&] { return Vec2(uniform(-20.f, 1044.f), uniform(-20.f, 788.f)); };

    for (int action = 0; action < 300; ++action) {
        const std::vector<Vec2> aims = targets();
        auto aimed = [&] { return aims.empty() ? anywhere() : aims[random() % aims.size()]; };
        const int kind = static_cast<int>(random() % 100);
        if (kind < 35) {
            // Drag something somewhere, in a few uneven steps.
            std::vector<Vec2> path = {aimed()};
            const int moves = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < moves; ++i) path.push_back(random() % 3 == 0 ? aimed() : anywhere());
            h().dragPath(path);
        } else if (kind < 60) {
            h().tap(aimed());
        } else if (kind < 85) {
            h().tap(anywhere());
        } else if (kind < 88) {
            h().keyBack();
        } else if (kind < 90) {
            h().background();
            h().step(3);
            h().foreground();
        } else {
            h().wait(uniform(0.1f, 0.6f));
        }
        // A fade between two scenes (the settings panel's way to the map) is a scene of its own.
        const std::string shown = sceneName();
        ASSERT_TRUE(shown == "TransitionFade" || std::find(known.begin(), known.end(), shown) != known.end())
            << "after action " << action << " the running scene is '" << shown << "'";
    }
    h().wait(1.0);

    for (const engine::LogLine& line : engine::Log::captured())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, RandomTouchTest, ::testing::ValuesIn(everySceneOnBothScreens()), caseName);

}  // namespace
}  // namespace game_test
