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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/game/frame_moment.h"
#include "bench/game/scene_moments.h"
#include "engine/base/log.h"

namespace {

using frame_bench::Moment;

// A moment of the prince's first two scenes, on the stage shared by the scenes' frame
// benchmarks (kept until the next moment replaces it).
Moment& stageFor(const std::string& name, const std::string& scene, const std::function<void(Moment&)>& bringToMoment) {
    return frame_bench::momentFor(name, scene, [] {}, bringToMoment);
}

// ---- the moments -----------------------------------------------------------------------------

void BM_EmptySceneFrame(benchmark::State& state) {
    Moment& stage = stageFor("empty", "Prince_Spa", [](Moment& s) {
        engine::Director::instance().replaceScene(engine::Scene::create());
        s.h->step(2);
    });
    frame_bench::runFrames(state, stage);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpaAsBuilt(benchmark::State& state) {
    Moment& stage = stageFor("spa built", "Prince_Spa", [](Moment&) {});
    frame_bench::runFrames(state, stage);
}
BENCHMARK(BM_SpaAsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpaMidFoaming(benchmark::State& state) {
    Moment& stage = stageFor("spa foaming", "Prince_Spa", frame_bench::reachSpaMidFoaming);
    frame_bench::runFrames(state, stage);
}
BENCHMARK(BM_SpaMidFoaming)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HairAsBuilt(benchmark::State& state) {
    Moment& stage = stageFor("hair built", "Hair_Remove", [](Moment&) {});
    frame_bench::runFrames(state, stage);
}
BENCHMARK(BM_HairAsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HairMidShave(benchmark::State& state) {
    Moment& stage = stageFor("hair shaving", "Hair_Remove", frame_bench::reachHairMidShave);
    frame_bench::runFrames(state, stage);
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
    frame_bench::current().reset();
    std::filesystem::remove_all(frame_bench::writableDir());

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
