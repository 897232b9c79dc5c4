// One frame of the princess's scene at its busiest moments, against peers run in this same
// process on the same headless context (see frame_moment.h):
//   - the empty frame: an engine scene with nothing in it;
//   - the scene as built, left alone (the tray and the tiara come in, the tiara pulses, the
//     princess idles in front of the flickering candles).
// The busy moments are reached by playing, as game-cli scripts do:
//   - the lipstick mid-rub: the tiara and the crown on, the princess back on stage, the
//     lipstick held and rubbed to and fro every frame beside her lips (so the lips never finish);
//   - the kiss: the perfume sprayed, the kissing couple in, its lips tapped: three hearts
//     flying, rose petals falling, the couple's kiss playing (2 s of it, from 0.3 s after the
//     tap, before the ending comes).
// Each busy benchmark reports its ratios to the peers as counters: `x_empty` and `x_built`.
#include "bench/game/frame_moment.h"
#include "bench/game/scene_moments.h"

namespace {

using engine::Vec2;
using frame_bench::Moment;

frame_bench::Peers peers;

Moment& priceMoment(const std::string& name, const std::function<void(Moment&)>& bringToMoment) {
    return frame_bench::momentFor("price " + name, "Price_Eng", [] {}, bringToMoment);
}

// The moves that put the tiara and the crown on and bring the lipstick to the tray.
const char* const kUpToLipstick[] = {"wait 1.2",
                                     "drag @Tiara_Tool 600 500 358 621 steps 10",
                                     "wait 4.5",
                                     "drag @Crown_Tool 600 500 358 621 steps 10",
                                     "wait 4.5"};

void BM_PriceEmptySceneFrame(benchmark::State& state) {
    Moment& moment = priceMoment("empty", [](Moment& m) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        m.h->step(2);
    });
    peers.emptyMs = frame_bench::runFrames(state, moment);
}
BENCHMARK(BM_PriceEmptySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

void BM_PriceAsBuilt(benchmark::State& state) {
    Moment& moment = priceMoment("built", [](Moment& m) { m.run("wait 1.2"); });
    peers.builtMs = frame_bench::runFrames(state, moment);
    if (peers.emptyMs > 0.0 && peers.builtMs > 0.0) state.counters["x_empty"] = peers.builtMs / peers.emptyMs;
}
BENCHMARK(BM_PriceAsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

void BM_PriceLipstickMidRub(benchmark::State& state) {
    Moment& moment = priceMoment("lipstick rubbing", [](Moment& m) {
        for (const char* line : kUpToLipstick)
            if (!m.run(line)) return;
        if (!m.run("down @Lipstick_Tool")) return;
        if (m.member("Selected_Tool") != 3) m.error = "the lipstick was not taken";
        // The lipstick goes to and fro just right of her lips: its tip misses the lips area.
        m.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(470, 126) : Vec2(480, 130)); };
        m.check = [&m](harness::Harness&) {
            return m.member("Selected_Tool") == 3 ? std::string() : std::string("the lipstick was let go");
        };
    });
    peers.report(state, frame_bench::runFrames(state, moment));
}
BENCHMARK(BM_PriceLipstickMidRub)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

void BM_PriceKiss(benchmark::State& state) {
    Moment& moment = priceMoment("kiss", frame_bench::reachPriceKiss);
    peers.report(state, frame_bench::runFrames(state, moment));
}
// The kiss lasts 2.6 s: 120 frames (2 s) from 0.3 s after the tap stay within it.
BENCHMARK(BM_PriceKiss)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120)->Teardown(frame_bench::endMoment);

}  // namespace
