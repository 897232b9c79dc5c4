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
#include <chrono>
#include <functional>
#include <string>

#include "bench/game/frame_moment.h"
#include "bench/game/scene_moments.h"

namespace {

using frame_bench::Moment;

// Frames a run takes: the pour must not rinse its eight bubbles (120 moves each) meanwhile.
constexpr int kFrames = frame_bench::kWashPourFrames;

// A moment of the wash (seed 5), on the stage shared by the scenes' frame benchmarks.
Moment& washAt(const std::string& name, const std::function<void(Moment&)>& bringToMoment) {
    return frame_bench::momentFor("wash " + name, "Horse_Clining", [] {}, bringToMoment, 5);
}

// Runs `frame` kFrames times, timed by hand; returns ms per frame (0 on error).
double timeFrames(benchmark::State& state, Moment& wash, const std::function<void()>& frame) {
    if (!wash.error.empty()) {
        state.SkipWithError(wash.error.c_str());
        return 0;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        frame_bench::finishDrawing();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds += s;
    }
    return seconds * 1e3 / kFrames;
}

double emptyMs = 0, builtMs = 0;

void BM_HorseWashEmptyFrame(benchmark::State& state) {
    Moment& wash = washAt("empty", [](Moment& m) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        m.h->step(2);
    });
    emptyMs = timeFrames(state, wash, [&] { wash.h->step(); });
}
BENCHMARK(BM_HorseWashEmptyFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames)->Teardown(frame_bench::endMoment);

void BM_HorseWashAsBuilt(benchmark::State& state) {
    Moment& wash = washAt("built", [](Moment&) {});
    builtMs = timeFrames(state, wash, [&] { wash.h->step(); });
}
BENCHMARK(BM_HorseWashAsBuilt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames)->Teardown(frame_bench::endMoment);

void BM_HorseWashJugPouring(benchmark::State& state) {
    Moment& w = washAt("jug pouring", frame_bench::reachWashJugPouring);
    // Pouring over the eight bubbles on the belly, the spout on the body.
    const double ms = timeFrames(state, w, [&] { w.frame(*w.h); });
    if (!w.error.empty()) return;
    const std::string lost = w.check(*w.h);
    if (!lost.empty()) return state.SkipWithError(lost.c_str());
    state.counters["ms_per_frame"] = ms;
    if (emptyMs > 0) state.counters["vs_empty"] = ms / emptyMs;
    if (builtMs > 0) state.counters["vs_built"] = ms / builtMs;
}
BENCHMARK(BM_HorseWashJugPouring)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames)->Teardown(frame_bench::endMoment);

}  // namespace
