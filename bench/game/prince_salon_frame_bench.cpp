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
// The stage and the ratio counters (`x_empty`, `x_built`) are the shared ones of frame_moment.h.
#include <string>

#include "bench/game/frame_moment.h"
#include "bench/game/scene_moments.h"

namespace {

using frame_bench::Moment;

frame_bench::Peers peers;

// A moment of the salon, played to undrawn (seed 5, as the autoplay script).
Moment& momentFor(const std::string& name, const std::function<void(Moment&)>& bringToMoment) {
    return frame_bench::momentFor("salon " + name, "Prince_Salon", [] {}, bringToMoment, 5,
                                  frame_bench::LeadIn::Undrawn);
}

// ---- the moments -----------------------------------------------------------------------------

void BM_SalonEmptySceneFrame(benchmark::State& state) {
    Moment& moment = momentFor("empty", [](Moment& m) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        m.h->step(2);
    });
    peers.emptyMs = frame_bench::runFrames(state, moment);
}
BENCHMARK(BM_SalonEmptySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

void BM_SalonAsBuilt(benchmark::State& state) {
    Moment& moment = momentFor("built", [](Moment&) {});
    peers.builtMs = frame_bench::runFrames(state, moment);
    if (peers.emptyMs > 0.0 && peers.builtMs > 0.0) state.counters["x_empty"] = peers.builtMs / peers.emptyMs;
}
BENCHMARK(BM_SalonAsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

void BM_SalonMidRinse(benchmark::State& state) {
    Moment& moment = momentFor("rinse", frame_bench::reachSalonMidRinse);
    peers.report(state, frame_bench::runFrames(state, moment));
}
BENCHMARK(BM_SalonMidRinse)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

}  // namespace
