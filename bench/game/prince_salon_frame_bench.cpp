// One frame (update, then drawing into the harness's window target, waited for) of the prince
// salon at its busiest, the rinse, against peers run in the same process on the same headless
// context:
//   - the empty frame: an engine scene with nothing in it;
//   - the salon as built, left alone (the brush pulsing in the cream jar).
// The busy moment is reached by playing, as game-cli scripts do: steps 1 to 6 done, the jug held
// with its stream pouring, both slices washed off (one has fallen), the mask and the hair bubbles
// half rinsed; from then on the jug moves beside the prince every frame, so every rinse test runs
// but nothing more is rinsed.
// The frames played to reach a moment run undrawn; the timed frames are all drawn.
// The salon's benchmarks report their ratios as the counters `x_empty` and `x_built` (frame time
// over the peer's), so the ratios print in the benchmark table itself.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// One launched salon under the harness, brought to a moment of play.
struct SalonStage {
    std::string name;
    std::string error;  // set when the moment could not be reached
    game::GameApplication app;
    game_harness::RecordingHostBridge bridge;
    std::unique_ptr<harness::Harness> h;
    std::function<void(harness::Harness&)> frame = [](harness::Harness& h) { h.step(); };
    std::function<std::string(harness::Harness&)> check;  // still at the moment? "" when so

    bool run(const std::string& line) {
        std::string failure;
        if (error.empty() && !h->runLine(line, failure)) error = line + ": " + failure;
        return error.empty();
    }
};

std::filesystem::path writableDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("salon_bench_" + std::to_string(::getpid()));
    return dir;
}

// A fresh salon brought to its moment; each benchmark run makes its own and lets it go at the
// end (the play to a moment is undrawn and quick), so no stage outlives the runs.
std::unique_ptr<SalonStage> makeStage(const std::string& name, const std::function<void(SalonStage&)>& bringToMoment) {
    engine::AudioEngine::instance().stopAllEffects();
    game::resetGlobals();
    auto stage = std::make_unique<SalonStage>();
    stage->name = name;
    stage->h = std::make_unique<harness::Harness>(stage->app);
    harness::installPlatform(*stage->h, GAME_ASSET_DIR);
    std::string failure;
    if (!harness::installRendering(*stage->h, failure)) {
        stage->error = "no drawing: " + failure;
        return stage;
    }
    game_harness::installGame(*stage->h, stage->bridge);
    std::filesystem::create_directories(writableDir());
    engine::FileUtils::instance().setWritablePath(writableDir().string());
    game::GameApplication::setStartScene("Prince_Salon");
    stage->h->setSeed(5);
    if (!stage->h->launch()) {
        stage->error = "launch failed";
        return stage;
    }
    stage->h->step();
    // The play to the moment runs undrawn; from the moment on every frame is drawn, as on a
    // device, and the first drawn frame is finished before the timing starts.
    harness::setDrawMode(harness::DrawMode::OnDemand);
    bringToMoment(*stage);
    harness::setDrawMode(harness::DrawMode::Always);
    if (stage->error.empty()) {
        stage->frame(*stage->h);
        uint8_t pixel[4];
        engine::Renderer::readPixels(0, 0, 1, 1, pixel);
    }
    return stage;
}

// Lets the stage go and clears its writable folder.
void release(std::unique_ptr<SalonStage>& stage) {
    stage.reset();
    std::filesystem::remove_all(writableDir());
}

int opacityOf(harness::Harness& h, const std::string& name) {
    engine::Node* node = h.findNode(name);
    return node ? node->opacity() : -1;
}

// Seconds per frame of each salon moment measured so far, for the ratios.
double& secondsPerFrame(const std::string& moment) {
    static std::map<std::string, double> seconds;
    return seconds[moment];
}

void runFrames(benchmark::State& state, SalonStage& stage) {
    if (!stage.error.empty()) return state.SkipWithError(stage.error.c_str());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stage.frame(*stage.h);
        uint8_t pixel[4];
        engine::Renderer::readPixels(0, 0, 1, 1, pixel);  // the frame's drawing is done
        benchmark::DoNotOptimize(pixel[0]);
    }
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                            static_cast<double>(state.iterations());
    secondsPerFrame(stage.name) = perFrame;
    for (auto [peer, counter] : {std::pair{"empty", "x_empty"}, std::pair{"built", "x_built"}})
        if (stage.name != peer && secondsPerFrame(peer) > 0) state.counters[counter] = perFrame / secondsPerFrame(peer);
    if (stage.check) {
        const std::string lost = stage.check(*stage.h);
        if (!lost.empty()) state.SkipWithError(lost.c_str());
    }
}

// Steps 1 to 6 as the autoplay script plays them.
const std::vector<std::string> kFirstSixSteps = {
    "wait 0.5",
    "drag @Cream_Jar 325 360 510 360 510 395 325 395 325 430 510 430 510 465 325 465 325 500 510 500 715 500 715 465 "
    "515 465 515 430 715 430 715 395 515 395 515 360 715 360 steps 80",
    "wait 2",
    "drag @Razor_Tool 542 220 750 220 750 255 542 255 542 290 750 290 750 325 542 325 542 360 750 360 750 255 542 255 "
    "542 220 steps 60",
    "wait 2",
    "drag @Towel_Tool 620 405 451 358 485 312 538 301 620 405 451 358 485 312 538 301 steps 60",
    "wait 2",
    "drag @Mask_Bowl 525 470 645 470 525 470 645 470 525 470 steps 80",
    "wait 2",
    "drag @Cucumber_Tool @Dumy_Eye1 steps 10",
    "drag @Cucumber_Tool @Dumy_Eye2 steps 10",
    "wait 2",
    "drag @Shampoo_Tool 450 618 452 649 466 734 509 721 450 618 466 734 728 709 700 709 756 709 700 709 steps 100",
    "wait 2",
};

// ---- the moments -----------------------------------------------------------------------------

void BM_SalonEmptySceneFrame(benchmark::State& state) {
    auto stage = makeStage("empty", [](SalonStage& s) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        s.h->step(2);
    });
    runFrames(state, *stage);
    release(stage);
}
BENCHMARK(BM_SalonEmptySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SalonAsBuilt(benchmark::State& state) {
    auto stage = makeStage("built", [](SalonStage&) {});
    runFrames(state, *stage);
    release(stage);
}
BENCHMARK(BM_SalonAsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SalonMidRinse(benchmark::State& state) {
    auto stage = makeStage("rinse", [](SalonStage& s) {
        for (const std::string& line : kFirstSixSteps) s.run(line);
        if (!s.run("down @Jug_Tool")) return;
        if (opacityOf(*s.h, "Jug_Tool") != 255) s.error = "the jug was not taken";
        // Both slices off, half of the mask and the hair bubbles 1, 2, 5, 6 and 7 half rinsed.
        for (const char* line : {"move 683 499", "move 541 496"}) s.run(line);
        for (int i = 0; i < 120 && s.error.empty(); ++i) s.run(i % 2 ? "move 610 390" : "move 611 390");
        for (int i = 0; i < 60 && s.error.empty(); ++i) s.run(i % 2 ? "move 452 600" : "move 453 600");
        for (int i = 0; i < 60 && s.error.empty(); ++i) s.run(i % 2 ? "move 728 639" : "move 729 639");
        for (int k : {1, 2, 7}) {
            const int left = opacityOf(*s.h, "Shampu_Balla_" + std::to_string(k));
            if (left <= 0 || left >= 255) s.error = "hair bubble " + std::to_string(k) + " is not half rinsed";
        }
        // From now on the jug pours beside the prince.
        s.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(860, 450) : Vec2(864, 452)); };
        s.check = [](harness::Harness& h) {
            return opacityOf(h, "Jug_Tool") == 255 ? std::string() : std::string("the rinse finished");
        };
    });
    runFrames(state, *stage);
    release(stage);
}
BENCHMARK(BM_SalonMidRinse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
