// One frame (update, then drawing into the harness's window target, waited for) of the wedding
// preparations at their busiest moments, against peers run in this same process on the same
// headless context:
//   - the empty frame: an engine scene with nothing in it;
//   - the scene as built, left alone (both decorations bobbing in the hall; the later stages'
//     layers waiting off screen).
// The busy moments are reached by playing, as game-cli scripts do:
//   - the hall mid-drag: one decoration held and moved every frame away from its outline, its
//     outline blinking, the other decoration bobbing;
//   - the roses mid-drag: seven roses collected, the hall and the candles done, one rose placed
//     (its sparkle still going), another held and moved every frame away from its target, the
//     other five breathing, the arrangement's skeleton with its 27 rose slots playing.
// Each busy benchmark reports its ratios to the peers as counters: `x_empty` and `x_built`.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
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
// that moment and `check` says what was lost when the moment did not hold ("" when it did).
struct Moment {
    std::string name;
    std::string error;
    game::GameApplication app;
    game_harness::RecordingHostBridge bridge;
    std::unique_ptr<harness::Harness> h;
    std::function<void(harness::Harness&)> frame;
    std::function<std::string(harness::Harness&)> check;

    bool run(const std::string& line) {
        std::string failure;
        if (error.empty() && !h->runLine(line, failure)) error = line + ": " + failure;
        return error.empty();
    }
    int member(const std::string& key) const {
        const nlohmann::json members = game_harness::sceneMembers(engine::Director::instance().runningScene());
        return members.contains(key) ? members[key].get<int>() : -1;
    }
};

std::filesystem::path writableDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("phase4_bench_" + std::to_string(::getpid()));
    return dir;
}

// The one moment alive at a time in this file; each benchmark's teardown ends it.
std::unique_ptr<Moment>& current() {
    static std::unique_ptr<Moment> moment;
    return moment;
}

void endMoment(const benchmark::State&) {
    current().reset();
    std::filesystem::remove_all(writableDir());
}

// Waits for the frame's drawing to be done: a one-pixel read-back of the target.
void finishDrawing() {
    uint8_t pixel[4];
    engine::Renderer::readPixels(0, 0, 1, 1, pixel);
    benchmark::DoNotOptimize(pixel[0]);
}

Moment& momentFor(const std::string& name, int totalRose, const std::function<void(Moment&)>& bringToMoment) {
    std::unique_ptr<Moment>& moment = current();
    if (moment && moment->name == name) return *moment;
    moment.reset();
    engine::AudioEngine::instance().stopAllEffects();
    game::resetGlobals();
    Total_Rose = totalRose;
    moment = std::make_unique<Moment>();
    moment->name = name;
    moment->h = std::make_unique<harness::Harness>(moment->app);
    harness::installPlatform(*moment->h, GAME_ASSET_DIR);
    std::string failure;
    if (!harness::installRendering(*moment->h, failure)) {
        moment->error = "no drawing: " + failure;
        return *moment;
    }
    // The benchmark measures drawing: every frame is drawn, as on a device.
    harness::setDrawMode(harness::DrawMode::Always);
    game_harness::installGame(*moment->h, moment->bridge);
    std::filesystem::create_directories(writableDir());
    engine::FileUtils::instance().setWritablePath(writableDir().string());
    game::GameApplication::setStartScene("Phase4");
    moment->h->setSeed(7);
    if (!moment->h->launch()) {
        moment->error = "launch failed";
        return *moment;
    }
    moment->h->step();
    moment->frame = [](harness::Harness& h) { h.step(); };
    bringToMoment(*moment);
    // The frames played to get here may still be drawing: the timing starts after them.
    finishDrawing();
    return *moment;
}

// The peers' times per frame (ms), as their last runs measured them.
double emptyMs = 0.0;
double builtMs = 0.0;

// Runs the frames; returns ms per frame (0 when nothing ran).
double runFrames(benchmark::State& state, Moment& moment) {
    if (!moment.error.empty()) {
        state.SkipWithError(moment.error.c_str());
        return 0.0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        moment.frame(*moment.h);
        finishDrawing();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (moment.check) {
        const std::string lost = moment.check(*moment.h);
        if (!lost.empty()) {
            state.SkipWithError(lost.c_str());
            return 0.0;
        }
    }
    return state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
}

void reportRatios(benchmark::State& state, double ms) {
    if (ms <= 0.0) return;
    if (emptyMs > 0.0) state.counters["x_empty"] = ms / emptyMs;
    if (builtMs > 0.0) state.counters["x_built"] = ms / builtMs;
}

// ---- the moments -----------------------------------------------------------------------------

void BM_Phase4EmptySceneFrame(benchmark::State& state) {
    Moment& moment = momentFor("empty", 2, [](Moment& m) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        m.h->step(2);
    });
    emptyMs = runFrames(state, moment);
}
BENCHMARK(BM_Phase4EmptySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(endMoment);

void BM_Phase4AsBuilt(benchmark::State& state) {
    Moment& moment = momentFor("built", 2, [](Moment& m) { m.run("wait 0.5"); });
    builtMs = runFrames(state, moment);
    if (emptyMs > 0.0 && builtMs > 0.0) state.counters["x_empty"] = builtMs / emptyMs;
}
BENCHMARK(BM_Phase4AsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(endMoment);

void BM_Phase4HallMidDrag(benchmark::State& state) {
    Moment& moment = momentFor("hall dragging", 2, [](Moment& m) {
        if (!m.run("wait 0.5") || !m.run("down @Decoration_2")) return;
        if (m.member("Selected_Tool") != 2) m.error = "the decoration was not taken";
        // The decoration goes to and fro in the middle of the hall, far from its outline.
        m.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(500, 300) : Vec2(520, 310)); };
        m.check = [&m](harness::Harness&) {
            return m.member("Selected_Tool") == 2 ? std::string() : std::string("the decoration was placed or let go");
        };
    });
    reportRatios(state, runFrames(state, moment));
}
BENCHMARK(BM_Phase4HallMidDrag)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(endMoment);

void BM_Phase4RosesMidDrag(benchmark::State& state) {
    Moment& moment = momentFor("roses dragging", 50, [](Moment& m) {
        const char* play[] = {"wait 0.5",
                              "drag @Decoration_1 @Decoration_Shadow_1 steps 12",
                              "drag @Decoration_2 @Decoration_Shadow_2 steps 12",
                              "wait 0.5",
                              "tap @Next_Button",
                              "wait 1.2",
                              "down @Matches_Tool",
                              "move 596.74 364.38",
                              "move 888.76 357.4",
                              "up 888.76 357.4",
                              "wait 0.5",
                              "tap @Next_Button",
                              "wait 1",
                              "drag @Rose_Flower_1 @Rose_Target_1 steps 8",
                              "down @Rose_Flower_2"};
        for (const char* line : play)
            if (!m.run(line)) return;
        if (m.member("Roses_Placed") != 1 || m.member("Selected_Rose") != 2) m.error = "the roses did not come to hand";
        // The held rose goes to and fro over the bottom of the arrangement, far from its target.
        m.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(512, 60) : Vec2(530, 70)); };
        m.check = [&m](harness::Harness&) {
            return m.member("Selected_Rose") == 2 ? std::string() : std::string("the rose was placed or let go");
        };
    });
    reportRatios(state, runFrames(state, moment));
}
BENCHMARK(BM_Phase4RosesMidDrag)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(endMoment);

}  // namespace
