// One frame (update, then drawing into the harness's window target, waited for) of the prince's
// bath and of the leg close-up at their busiest moments, each against peers run in the same
// process on the same headless context:
//   - the empty frame: an engine scene with nothing in it;
//   - the scene as built, left alone (the bath: bees flying round the prince; the close-up: the
//     brush pulsing in its jar).
// The busy moments are reached by playing, as game-cli scripts do:
//   - the bath mid-foaming: all eleven bubble patches half foamed, rising bubbles, the sponge
//     dragged over the tub every frame (off the patches, so the foaming never finishes);
//   - the close-up mid-shave: the legs creamed (all 150 dabs shown), the razor dragged on the
//     legs every frame (beside the dabs, so none is wiped).
// The closing lines print ms per frame and the ratios.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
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

// One launched game under the harness, brought to a moment of play; `frame` runs one frame of
// that moment.
struct Stage {
    std::string name;
    std::string error;  // set when the moment could not be reached
    game::GameApplication app;
    game_harness::RecordingHostBridge bridge;
    std::unique_ptr<harness::Harness> h;
    std::function<void(harness::Harness&)> frame;
    std::function<std::string(harness::Harness&)> check;  // still at the moment? "" when so

    bool run(const std::string& line) {
        std::string failure;
        if (!h->runLine(line, failure)) error = line + ": " + failure;
        return error.empty();
    }
};

std::filesystem::path writableDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("game_bench_" + std::to_string(::getpid()));
    return dir;
}

// Keeps one stage alive at a time: the benchmarks of one moment reuse it, the next moment
// replaces it.
std::unique_ptr<Stage>& current() {
    static std::unique_ptr<Stage> stage;
    return stage;
}

Stage& stageFor(const std::string& name, const std::string& scene,
                const std::function<void(Stage&)>& bringToMoment) {
    std::unique_ptr<Stage>& stage = current();
    if (stage && stage->name == name) return *stage;
    stage.reset();
    engine::AudioEngine::instance().stopAllEffects();
    game::resetGlobals();
    stage = std::make_unique<Stage>();
    stage->name = name;
    stage->h = std::make_unique<harness::Harness>(stage->app);
    harness::installPlatform(*stage->h, GAME_ASSET_DIR);
    std::string failure;
    if (!harness::installRendering(*stage->h, failure)) {
        stage->error = "no drawing: " + failure;
        return *stage;
    }
    harness::setDrawMode(harness::DrawMode::Always);
    game_harness::installGame(*stage->h, stage->bridge);
    std::filesystem::create_directories(writableDir());
    engine::FileUtils::instance().setWritablePath(writableDir().string());
    game::GameApplication::setStartScene(scene);
    stage->h->setSeed(7);
    if (!stage->h->launch()) {
        stage->error = "launch failed";
        return *stage;
    }
    stage->h->step();
    stage->frame = [](harness::Harness& h) { h.step(); };
    bringToMoment(*stage);
    return *stage;
}

// Waits for the frame's drawing to be done: a one-pixel read-back of the target.
void finishDrawing() {
    uint8_t pixel[4];
    engine::Renderer::readPixels(0, 0, 1, 1, pixel);
    benchmark::DoNotOptimize(pixel[0]);
}

void runFrames(benchmark::State& state, Stage& stage) {
    if (!stage.error.empty()) return state.SkipWithError(stage.error.c_str());
    for (auto _ : state) {
        stage.frame(*stage.h);
        finishDrawing();
    }
    if (stage.check) {
        const std::string lost = stage.check(*stage.h);
        if (!lost.empty()) state.SkipWithError(lost.c_str());
    }
}

int opacityOf(harness::Harness& h, const std::string& name) {
    engine::Node* node = h.findNode(name);
    return node ? node->opacity() : -1;
}

// ---- the moments -----------------------------------------------------------------------------

void BM_EmptySceneFrame(benchmark::State& state) {
    Stage& stage = stageFor("empty", "Prince_Spa", [](Stage& s) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        s.h->step(2);
    });
    runFrames(state, stage);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpaAsBuilt(benchmark::State& state) {
    Stage& stage = stageFor("spa built", "Prince_Spa", [](Stage&) {});
    runFrames(state, stage);
}
BENCHMARK(BM_SpaAsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpaMidFoaming(benchmark::State& state) {
    Stage& stage = stageFor("spa foaming", "Prince_Spa", [](Stage& s) {
        if (!s.run("wait 0.5") || !s.run("tap @Next_Button") || !s.run("wait 1") || !s.run("down @Sponge_Tool")) return;
        // Half foam the nine patches round the prince's chest, then the two on the right.
        for (int i = 0; i < 30 && s.error.empty(); ++i) s.run(i % 2 ? "move 300 420" : "move 310 420");
        for (int i = 0; i < 30 && s.error.empty(); ++i) s.run(i % 2 ? "move 728 380" : "move 732 380");
        for (int k = 1; k <= 11 && s.error.empty(); ++k) {
            const int opacity = opacityOf(*s.h, "Dumy_Bubbles_" + std::to_string(k));
            if (opacity <= 0 || opacity >= 240) s.error = "patch " + std::to_string(k) + " is not half foamed";
        }
        // From now on the sponge rubs over the tub beside the patches.
        s.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(550, 450) : Vec2(556, 452)); };
        s.check = [](harness::Harness& h) {
            return opacityOf(h, "Sponge_Tool") == 255 ? std::string() : std::string("the foaming finished");
        };
    });
    runFrames(state, stage);
}
BENCHMARK(BM_SpaMidFoaming)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HairAsBuilt(benchmark::State& state) {
    Stage& stage = stageFor("hair built", "Hair_Remove", [](Stage&) {});
    runFrames(state, stage);
}
BENCHMARK(BM_HairAsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HairMidShave(benchmark::State& state) {
    Stage& stage = stageFor("hair shaving", "Hair_Remove", [](Stage& s) {
        // Cream the legs row by row, let go, wait for the razor and take it.
        if (!s.run("wait 0.5") ||
            !s.run("drag @Cream_Jar 830 250 260 250 260 290 830 290 830 330 260 330 260 370 830 370 830 410 260 "
                   "410 260 450 830 450 830 490 260 490 steps 40") ||
            !s.run("wait 2") || !s.run("down @Razor_Tool"))
            return;
        if (opacityOf(*s.h, "Razor_Tool") != 255) s.error = "the razor was not taken";
        // The razor works on the legs just right of the dabs (the near leg's top end).
        s.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(890, 410) : Vec2(893, 412)); };
        s.frame(*s.h);
        s.check = [](harness::Harness& h) {
            for (int i = 1; i <= 150; ++i)
                if (opacityOf(h, "Hair_Form_" + std::to_string(i)) != 255) return "dab " + std::to_string(i) + " was wiped";
            return std::string();
        };
        const std::string lost = s.check(*s.h);
        if (!lost.empty()) s.error = lost;
    });
    runFrames(state, stage);
}
BENCHMARK(BM_HairMidShave)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the table as usual and remembers each run's time for the closing lines.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;  // in the benchmarks' unit, ms
};

}  // namespace

int main(int argc, char** argv) {
    // Headless: no sound card, no display, EGL without a window system (unless set otherwise).
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("EGL_PLATFORM", "surfaceless", 0);
    engine::Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    current().reset();
    std::filesystem::remove_all(writableDir());

    auto ms = [&](const char* name) {
        auto it = reporter.times.find(name);
        return it == reporter.times.end() ? -1.0 : it->second;
    };
    for (const char* name : {"BM_EmptySceneFrame", "BM_SpaAsBuilt", "BM_SpaMidFoaming", "BM_HairAsBuilt", "BM_HairMidShave"})
        if (ms(name) >= 0) std::printf("%-20s %.3f ms/frame\n", name, ms(name));
    auto ratio = [&](const char* busy, const char* peer) {
        if (ms(busy) > 0 && ms(peer) > 0) std::printf("%s / %s = %.2f\n", busy, peer, ms(busy) / ms(peer));
    };
    ratio("BM_SpaMidFoaming", "BM_EmptySceneFrame");
    ratio("BM_SpaMidFoaming", "BM_SpaAsBuilt");
    ratio("BM_HairMidShave", "BM_EmptySceneFrame");
    ratio("BM_HairMidShave", "BM_HairAsBuilt");
    benchmark::Shutdown();
    return 0;
}
