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
#include <vector>

#include "bench/game/frame_moment.h"
#include "engine/scene/node.h"

namespace {

using engine::Vec2;
using frame_bench::Moment;

frame_bench::Peers peers;

// A moment of the salon, played to undrawn (seed 5, as the autoplay script).
Moment& momentFor(const std::string& name, const std::function<void(Moment&)>& bringToMoment) {
    return frame_bench::momentFor("salon " + name, "Prince_Salon", [] {}, bringToMoment, 5,
                                  frame_bench::LeadIn::Undrawn);
}

int opacityOf(harness::Harness& h, const std::string& name) {
    engine::Node* node = h.findNode(name);
    return node ? node->opacity() : -1;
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
    Moment& moment = momentFor("rinse", [](Moment& s) {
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
    peers.report(state, frame_bench::runFrames(state, moment));
}
BENCHMARK(BM_SalonMidRinse)->Unit(benchmark::kMillisecond)->UseRealTime()->Teardown(frame_bench::endMoment);

}  // namespace
