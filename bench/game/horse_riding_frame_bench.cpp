// One frame (update, then drawing into the harness's window target, waited for) of the horse ride
// at its busiest moments, against peers run in the same process on the same headless context:
//   - the empty frame: an engine scene with nothing in it;
//   - the ride as built, left alone (the intro: the prince and the horse in the castle garden).
// The busy moments are reached by playing, as game-cli scripts do:
//   - the run: the instructions closed, five layers scrolling (two 2048-unit strips each,
//     recycled every pass), 170 roses flying and tested against the horse, the horse galloping;
//   - the run with jumps: the same, with a high jump started every second.
// And the per-frame rose collection alone (all 170 roses visible and out of reach, so every call
// tests them all), against the whole running frame.
// The closing lines print ms (or us) per frame and the ratios.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/game/frame_moment.h"
#include "bench/game/scene_moments.h"
#include "engine/scene/node.h"
#include "game/activities/horse/horse_riding.h"

namespace {

using frame_bench::Moment;

// A moment of the ride (the stage shared by the scenes' frame benchmarks).
Moment& stageFor(const std::string& name, const std::function<void(Moment&)>& bringToMoment) {
    return frame_bench::momentFor("ride " + name, "Horse_Riding", [] {}, bringToMoment);
}

game::Horse_Riding* rideOf() { return frame_bench::runningRide(); }

// Closes the instructions and waits until the run has been going for a second.
void startRun(Moment& s) { frame_bench::reachRideRunning(s); }

// The run lasts 44 s: each benchmark of it takes fewer frames than that.
constexpr int kRunFrames = 600;

// Seconds per iteration of each benchmark; defined before the closing lines below, so that it
// outlives them.
std::map<std::string, double> times;
std::map<std::string, double>& measured() { return times; }

bool stillRunning(Moment& s) { return frame_bench::rideStillRunning(*s.h); }

void runFrames(benchmark::State& state, Moment& stage, const char* name, bool mustRun) {
    if (!stage.error.empty()) return state.SkipWithError(stage.error.c_str());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        stage.frame(*stage.h);
        frame_bench::finishDrawing();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (mustRun && !stillRunning(stage)) return state.SkipWithError("the ride ended during the measurement");
    if (state.iterations() > 0) measured()[name] = spent.count() / static_cast<double>(state.iterations());
}

// ---- the moments -----------------------------------------------------------------------------

void BM_RideEmptySceneFrame(benchmark::State& state) {
    Moment& stage = stageFor("empty", [](Moment& s) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        s.h->step(2);
    });
    runFrames(state, stage, "BM_RideEmptySceneFrame", false);
}
BENCHMARK(BM_RideEmptySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRunFrames);

void BM_RideAsBuilt(benchmark::State& state) {
    Moment& stage = stageFor("built", [](Moment&) {});
    runFrames(state, stage, "BM_RideAsBuilt", false);
}
BENCHMARK(BM_RideAsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

void BM_RideRunning(benchmark::State& state) {
    Moment& stage = stageFor("running", startRun);
    runFrames(state, stage, "BM_RideRunning", true);
}
BENCHMARK(BM_RideRunning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRunFrames);

void BM_RideJumping(benchmark::State& state) {
    Moment& stage = stageFor("jumping", [](Moment& s) {
        startRun(s);
        // A high jump (two taps) as soon as the previous one's waits are over: every 62 frames.
        s.frame = [n = 0](harness::Harness& h) mutable {
            const int beat = n++ % 62;
            if (beat == 0) h.touchDown({600.f, 300.f});
            else if (beat == 1) h.touchUp({600.f, 300.f});
            else if (beat == 2) h.touchDown({600.f, 300.f});
            else if (beat == 3) h.touchUp({600.f, 300.f});
            else h.step();
        };
    });
    runFrames(state, stage, "BM_RideJumping", true);
}
BENCHMARK(BM_RideJumping)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRunFrames);

// The collection alone: the ride's per-frame update called directly, all 170 roses visible and
// parked above the horse's reach so that each call tests every one of them.
void BM_RideRoseCollection170(benchmark::State& state) {
    Moment& stage = stageFor("collection", [](Moment& s) {
        startRun(s);
        if (!s.error.empty()) return;
        for (int i = 1; i <= game::Horse_Riding::kRoseCount; ++i) {
            engine::Node* rose = s.h->findNode("Rose_" + std::to_string(i));
            if (!rose) {
                s.error = "no rose " + std::to_string(i);
                return;
            }
            rose->stopAllActions();
            rose->setPosition(200.f + 4.f * static_cast<float>(i), 740.f);
            rose->setVisible(true);
        }
    });
    if (!stage.error.empty()) return state.SkipWithError(stage.error.c_str());
    game::Horse_Riding* ride = rideOf();
    const int before = ride->members().at("Rose_Count").get<int>();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) ride->update(1.f / 60.f);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (ride->members().at("Rose_Count").get<int>() != before) return state.SkipWithError("a rose was collected");
    if (state.iterations() > 0) measured()["BM_RideRoseCollection170"] = spent.count() / static_cast<double>(state.iterations());
    // The last benchmark of the ride: its stage goes now, while the drawing context is alive.
    frame_bench::endMoment(state);
}
BENCHMARK(BM_RideRoseCollection170)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The closing lines, once every benchmark of the process has run.
struct ClosingLines {
    ~ClosingLines() {
        const auto& t = measured();
        auto has = [&](const char* name) { return t.count(name) != 0 && t.at(name) > 0; };
        for (const char* name : {"BM_RideEmptySceneFrame", "BM_RideAsBuilt", "BM_RideRunning", "BM_RideJumping"})
            if (has(name)) std::printf("%-26s %.3f ms/frame\n", name, t.at(name) * 1e3);
        if (has("BM_RideRoseCollection170"))
            std::printf("%-26s %.3f us/frame\n", "BM_RideRoseCollection170", t.at("BM_RideRoseCollection170") * 1e6);
        auto ratio = [&](const char* busy, const char* peer) {
            if (has(busy) && has(peer)) std::printf("%s / %s = %.4g\n", busy, peer, t.at(busy) / t.at(peer));
        };
        ratio("BM_RideRunning", "BM_RideEmptySceneFrame");
        ratio("BM_RideRunning", "BM_RideAsBuilt");
        ratio("BM_RideJumping", "BM_RideEmptySceneFrame");
        ratio("BM_RideJumping", "BM_RideRunning");
        ratio("BM_RideRoseCollection170", "BM_RideRunning");
        std::fflush(stdout);
    }
} closingLines;

}  // namespace
