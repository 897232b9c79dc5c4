// What the scenes' frame benchmarks share: one launched game under the harness, brought to a
// moment of play by the moves a game-cli script makes, whose frames (update, then drawing into
// the harness's window target, waited for) are timed; and the ratios of a busy moment to its
// peers run in the same process on the same headless context: `x_empty` (an engine scene with
// nothing in it) and `x_built` (the scene as built, left alone).
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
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
#include "game/app/scenes.h"
#include "harness/game/game_harness.h"
#include "harness/game/recording_host_bridge.h"
#include "harness/harness.h"
#include "harness/platform_harness.h"
#include "harness/render_harness.h"

namespace frame_bench {

// A moment of play; `frame` runs one frame of it and `check` says what was lost when the moment
// did not hold ("" when it did).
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
    // One step of the scene driver's play.
    bool play(const std::function<bool(harness::Harness&, std::string&)>& step) {
        std::string failure;
        if (error.empty() && !step(*h, failure)) error = failure;
        return error.empty();
    }
    int member(const std::string& key) const {
        const nlohmann::json members = game::sceneMembers(engine::Director::instance().runningScene());
        return members.contains(key) && members[key].is_number() ? members[key].get<int>() : -1;
    }
};

inline std::filesystem::path writableDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("frame_bench_" + std::to_string(::getpid()));
    return dir;
}

// The one moment alive at a time; each benchmark's teardown ends it.
inline std::unique_ptr<Moment>& current() {
    static std::unique_ptr<Moment> moment;
    return moment;
}

inline void endMoment(const benchmark::State&) {
    current().reset();
    std::filesystem::remove_all(writableDir());
}

// Waits for the frame's drawing to be done: a one-pixel read-back of the target.
inline void finishDrawing() {
    uint8_t pixel[4];
    engine::Renderer::readPixels(0, 0, 1, 1, pixel);
    benchmark::DoNotOptimize(pixel[0]);
}

// How the play to a moment runs: drawn like the timed frames, or undrawn (quicker for long
// play; the timed frames are drawn either way).
enum class LeadIn { Drawn, Undrawn };

// The moment `name` of scene `scene` (kept while the benchmarks of one moment run): the globals
// fresh, then `setGlobals`, the game launched into the scene with `seed`, then `bringToMoment`.
inline Moment& momentFor(const std::string& name, const std::string& scene, const std::function<void()>& setGlobals,
                         const std::function<void(Moment&)>& bringToMoment, uint32_t seed = 7,
                         LeadIn leadIn = LeadIn::Drawn) {
    std::unique_ptr<Moment>& moment = current();
    if (moment && moment->name == name) return *moment;
    moment.reset();
    engine::AudioEngine::instance().stopAllEffects();
    game::resetGlobals();
    setGlobals();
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
    game::GameApplication::setStartScene(scene);
    moment->h->setSeed(seed);
    if (!moment->h->launch()) {
        moment->error = "launch failed";
        return *moment;
    }
    moment->h->step();
    moment->frame = [](harness::Harness& h) { h.step(); };
    if (leadIn == LeadIn::Undrawn) harness::setDrawMode(harness::DrawMode::OnDemand);
    bringToMoment(*moment);
    harness::setDrawMode(harness::DrawMode::Always);
    // The frames played to get here may still be drawing: the timing starts after them.
    if (leadIn == LeadIn::Undrawn && moment->error.empty()) moment->frame(*moment->h);
    finishDrawing();
    return *moment;
}

// Runs the frames; returns ms per frame (0 when nothing ran or the moment was lost).
inline double runFrames(benchmark::State& state, Moment& moment) {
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

// One scene's peers, as their last runs measured them (ms per frame).
struct Peers {
    double emptyMs = 0.0;
    double builtMs = 0.0;

    // A busy moment's ratios to the peers, as the counters `x_empty` and `x_built`.
    void report(benchmark::State& state, double ms) const {
        if (ms <= 0.0) return;
        if (emptyMs > 0.0) state.counters["x_empty"] = ms / emptyMs;
        if (builtMs > 0.0) state.counters["x_built"] = ms / builtMs;
    }
};

}  // namespace frame_bench
