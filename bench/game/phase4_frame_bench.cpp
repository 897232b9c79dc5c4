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
#include "bench/game/frame_moment.h"
#include "bench/game/scene_moments.h"

namespace {

using engine::Vec2;
using frame_bench::Moment;

frame_bench::Peers peers;

// A moment of the wedding with `totalRose` roses collected.
Moment& momentFor(const std::string& name, int totalRose, const std::function<void(Moment&)>& bringToMoment) {
    return frame_bench::momentFor("phase4 " + name, "Phase4", [totalRose] { Total_Rose = totalRose; }, bringToMoment);
}

// ---- the moments -----------------------------------------------------------------------------

void BM_Phase4EmptySceneFrame(benchmark::State& state) {
    Moment& moment = momentFor("empty", 2, [](Moment& m) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        m.h->step(2);
    });
    peers.emptyMs = frame_bench::runFrames(state, moment);
}
BENCHMARK(BM_Phase4EmptySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

void BM_Phase4AsBuilt(benchmark::State& state) {
    Moment& moment = momentFor("built", 2, [](Moment& m) { m.run("wait 0.5"); });
    peers.builtMs = frame_bench::runFrames(state, moment);
    if (peers.emptyMs > 0.0 && peers.builtMs > 0.0) state.counters["x_empty"] = peers.builtMs / peers.emptyMs;
}
BENCHMARK(BM_Phase4AsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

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
    peers.report(state, frame_bench::runFrames(state, moment));
}
BENCHMARK(BM_Phase4HallMidDrag)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

void BM_Phase4RosesMidDrag(benchmark::State& state) {
    Moment& moment = momentFor("roses dragging", 50, frame_bench::reachPhase4RosesMidDrag);
    peers.report(state, frame_bench::runFrames(state, moment));
}
BENCHMARK(BM_Phase4RosesMidDrag)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

}  // namespace
