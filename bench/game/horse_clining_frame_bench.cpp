// The horse wash's busiest frame against peers run in the same process on the same headless
// context, one frame being the update and the drawing into the harness's window target,
// waited for:
//   - an empty engine scene;
//   - the wash as built, left alone (the horse idling, the hand hint running);
//   - the jug pouring over the soap bubbles: the finger moves every frame, each move runs the
//     two pixel tests of the body (under the spout and under the jug) and works the bubbles
//     under the water (eight of them, all still rinsing for the whole run).
// The moment is reached by playing, as game-cli scripts do. The pouring run reports its ratios
// to the two peers as the counters `vs_empty` and `vs_built` (the peers run first).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "hosts/game_harness/game_harness.h"
#include "hosts/game_harness/recording_host_bridge.h"
#include "hosts/harness/harness.h"
#include "hosts/harness/platform_harness.h"
#include "hosts/harness/render_harness.h"

namespace {

using engine::Vec2;

// Frames a run takes: the pour must not rinse its eight bubbles (120 moves each) meanwhile.
constexpr int kFrames = 100;

struct Wash {
    std::string error;
    game::GameApplication app;
    game_harness::RecordingHostBridge bridge;
    std::unique_ptr<harness::Harness> h;

    bool run(const std::string& line) {
        std::string failure;
        if (error.empty() && !h->runLine(line, failure)) error = line + ": " + failure;
        return error.empty();
    }
    int opacity(const std::string& name) const {
        engine::Node* node = h->findNode(name);
        return node ? node->opacity() : -1;
    }
};

std::filesystem::path writableDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("horse_bench_" + std::to_string(::getpid()));
    return dir;
}

std::unique_ptr<Wash> launchWash() {
    engine::AudioEngine::instance().stopAllEffects();
    game::resetGlobals();
    auto wash = std::make_unique<Wash>();
    wash->h = std::make_unique<harness::Harness>(wash->app);
    harness::installPlatform(*wash->h, GAME_ASSET_DIR);
    std::string failure;
    if (!harness::installRendering(*wash->h, failure)) {
        wash->error = "no drawing: " + failure;
        return wash;
    }
    harness::setDrawMode(harness::DrawMode::Always);  // every frame drawn, as on a device
    game_harness::installGame(*wash->h, wash->bridge);
    std::filesystem::create_directories(writableDir());
    engine::FileUtils::instance().setWritablePath(writableDir().string());
    game::GameApplication::setStartScene("Horse_Clining");
    wash->h->setSeed(5);
    if (!wash->h->launch()) wash->error = "launch failed";
    else wash->h->step();
    return wash;
}

// Waits for the frame's drawing to be done: a one-pixel read-back of the target.
void finishDrawing() {
    uint8_t pixel[4];
    engine::Renderer::readPixels(0, 0, 1, 1, pixel);
    benchmark::DoNotOptimize(pixel[0]);
}

// Runs `frame` kFrames times, timed by hand; returns ms per frame (0 on error).
double timeFrames(benchmark::State& state, Wash& wash, const std::function<void()>& frame) {
    if (!wash.error.empty()) {
        state.SkipWithError(wash.error.c_str());
        return 0;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        finishDrawing();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
    }
    return seconds * 1e3 / kFrames;
}

double emptyMs = 0, builtMs = 0;

void BM_HorseWashEmptyFrame(benchmark::State& state) {
    std::unique_ptr<Wash> wash = launchWash();
    if (wash->error.empty()) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        wash->h->step(2);
    }
    emptyMs = timeFrames(state, *wash, [&] { wash->h->step(); });
}
BENCHMARK(BM_HorseWashEmptyFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);

void BM_HorseWashAsBuilt(benchmark::State& state) {
    std::unique_ptr<Wash> wash = launchWash();
    builtMs = timeFrames(state, *wash, [&] { wash->h->step(); });
}
BENCHMARK(BM_HorseWashAsBuilt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);

void BM_HorseWashJugPouring(benchmark::State& state) {
    std::unique_ptr<Wash> wash = launchWash();
    Wash& w = *wash;
    // Leaves, brush and sponge as the autoplay script plays them, then the jug taken.
    w.run("wait 0.5");
    for (int k = 1; k <= 17; ++k) w.run("drag @Leaf_Dirt_" + std::to_string(k) + " 922.82 316.8 steps 3");
    w.run("wait 2.5");
    w.run("drag @Brush_Tool 380 420 390 420 380 420 390 420 steps 120");
    w.run("wait 2");
    w.run("drag @Sponge_Tool 625.5 550 625.5 550 505.5 245 505.5 245 225.5 315 225.5 315 steps 45");
    w.run("wait 2");
    w.run("down @Jug_Tool");
    if (w.error.empty() && w.opacity("Jug_Tool") != 255) w.error = "the jug was not taken";
    if (w.error.empty() && w.opacity("Dumy_Soap_13") != 255) w.error = "the bubbles are not all standing";

    // Pouring over the eight bubbles on the belly, the spout on the body.
    int n = 0;
    const double ms = timeFrames(state, w, [&] { w.h->touchMove(++n % 2 ? Vec2(540, 415) : Vec2(542, 417)); });
    if (!w.error.empty()) return;
    if (w.opacity("Jug_Tool") != 255) return state.SkipWithError("the rinse finished during the run");
    if (w.opacity("Dumy_Soap_13") == 255 || w.opacity("Dumy_Soap_13") == 0)
        return state.SkipWithError("the pour missed the bubbles");
    state.counters["ms_per_frame"] = ms;
    if (emptyMs > 0) state.counters["vs_empty"] = ms / emptyMs;
    if (builtMs > 0) state.counters["vs_built"] = ms / builtMs;
    wash.reset();
    std::filesystem::remove_all(writableDir());
}
BENCHMARK(BM_HorseWashJugPouring)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);

}  // namespace
