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
#include "engine/scene/node.h"

namespace {

using engine::Vec2;
using frame_bench::Moment;

// Frames a run takes: the pour must not rinse its eight bubbles (120 moves each) meanwhile.
constexpr int kFrames = 100;

// A moment of the wash (seed 5), on the stage shared by the scenes' frame benchmarks.
Moment& washAt(const std::string& name, const std::function<void(Moment&)>& bringToMoment) {
    return frame_bench::momentFor("wash " + name, "Horse_Clining", [] {}, bringToMoment, 5);
}

int opacityOf(Moment& wash, const std::string& name) {
    engine::Node* node = wash.h->findNode(name);
    return node ? node->opacity() : -1;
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
    Moment& w = washAt("jug pouring", [](Moment& m) {
        // Leaves, brush and sponge as the autoplay script plays them, then the jug taken.
        m.run("wait 0.5");
        for (int k = 1; k <= 17; ++k) m.run("drag @Leaf_Dirt_" + std::to_string(k) + " 922.82 316.8 steps 3");
        m.run("wait 2.5");
        m.run("drag @Brush_Tool 380 420 390 420 380 420 390 420 steps 120");
        m.run("wait 2");
        m.run("drag @Sponge_Tool 625.5 550 625.5 550 505.5 245 505.5 245 225.5 315 225.5 315 steps 45");
        m.run("wait 2");
        m.run("down @Jug_Tool");
        if (m.error.empty() && opacityOf(m, "Jug_Tool") != 255) m.error = "the jug was not taken";
        if (m.error.empty() && opacityOf(m, "Dumy_Soap_13") != 255) m.error = "the bubbles are not all standing";
    });

    // Pouring over the eight bubbles on the belly, the spout on the body.
    int n = 0;
    const double ms = timeFrames(state, w, [&] { w.h->touchMove(++n % 2 ? Vec2(540, 415) : Vec2(542, 417)); });
    if (!w.error.empty()) return;
    if (opacityOf(w, "Jug_Tool") != 255) return state.SkipWithError("the rinse finished during the run");
    if (opacityOf(w, "Dumy_Soap_13") == 255 || opacityOf(w, "Dumy_Soap_13") == 0)
        return state.SkipWithError("the pour missed the bubbles");
    state.counters["ms_per_frame"] = ms;
    if (emptyMs > 0) state.counters["vs_empty"] = ms / emptyMs;
    if (builtMs > 0) state.counters["vs_built"] = ms / builtMs;
}
BENCHMARK(BM_HorseWashJugPouring)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames)->Teardown(frame_bench::endMoment);

}  // namespace
