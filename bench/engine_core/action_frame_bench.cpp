// One frame of the action and timer core for 10 000 nodes, each running a repeat-forever sequence
// of a move and a scale, against a plain loop that does the same arithmetic on a flat array (the
// floor). Reports the time per node and the ratio to the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/view.h"

using namespace engine;

namespace {

// Both benchmarks use these two values, so their per-node figures cover the same node count and
// time step.
constexpr int kNodes = 10000;
constexpr double kStep = 1.0 / 60.0;

// Rebuilds everything from a reset director, because the library may call a benchmark function
// several times while it settles on an iteration count, and nodes left from an earlier call would
// distort the next one.
void setUpScene() {
    Director& d = Director::instance();
    d.reset();
    d.setView(View::create("bench", {1024, 768}));
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 1024), static_cast<float>(i % 768));
        // One cycle takes four half-second steps, 2 s in all. The second move and scale undo the
        // first pair, so nodes do not wander off or grow however long the run lasts.
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, {40, 0}), ScaleTo::create(0.5f, 1.5f), MoveBy::create(0.5f, {-40, 0}),
             ScaleTo::create(0.5f, 1.f)})));
        scene->addChild(node);
    }
    // Done here, before the timed loop, so that emptying the pool is not charged to a measured
    // frame.
    ReleasePool::shared().drain();
}

void BM_ActionFrame10kNodes(benchmark::State& state) {
    setUpScene();
    for (auto _ : state) Scheduler::shared().update(kStep);
    // As an inverted rate this is seconds per node, despite the key: 600 us per frame gives 600e-6
    // / 10000 = 60e-9. The reporter in main looks the counter up by this key.
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kNodes,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Director::instance().reset();
}
BENCHMARK(BM_ActionFrame10kNodes)->Unit(benchmark::kMicrosecond);

// The same work without the engine: per node, a phase clock, a move or a scale interpolation.
struct Plain {
    float x, y, sx, sy, startX, startS;
    double elapsed;
    int phase;
};

void BM_PlainLoopFloor10k(benchmark::State& state) {
    std::vector<Plain> nodes(kNodes);
    for (int i = 0; i < kNodes; ++i)
        nodes[static_cast<std::size_t>(i)] = {static_cast<float>(i % 1024), static_cast<float>(i % 768), 1, 1,
                                               static_cast<float>(i % 1024), 1, 0, 0};
    for (auto _ : state) {
        for (Plain& n : nodes) {
            n.elapsed += kStep;
            if (n.elapsed >= 0.5) {
                // Subtracting the phase length instead of zeroing keeps the overshoot: 0.51 leaves
                // 0.01, so t starts at 0.02. The mask wraps phase 3 back to 0.
                n.elapsed -= 0.5;
                n.phase = (n.phase + 1) & 3;
                n.startX = n.x;
                n.startS = n.sx;
            }
            float t = static_cast<float>(n.elapsed / 0.5);
            switch (n.phase) {
                case 0: n.x = n.startX + 40 * t; break;
                case 1: n.sx = n.sy = n.startS + (1.5f - n.startS) * t; break;
                case 2: n.x = n.startX - 40 * t; break;
                default: n.sx = n.sy = n.startS + (1.f - n.startS) * t; break;
            }
        }
        // Together these make the compiler treat the array as observed after each pass, so it
        // cannot drop the stores.
        benchmark::DoNotOptimize(nodes.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kNodes,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoopFloor10k)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs both, then prints the per-node figures and their ratio.
int main(int argc, char** argv) {
    Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    struct Capture : benchmark::ConsoleReporter {
        double engineNs = 0, floorNs = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                auto it = run.counters.find("ns_per_node");
                // Skips aggregate rows such as mean or median, which repetitions add, so only
                // measured runs set the figures. With several runs the last one wins.
                if (it == run.counters.end() || run.run_type != Run::RT_Iteration) continue;
                double ns = it->second.value * 1e9;
                if (run.benchmark_name().find("ActionFrame") != std::string::npos) engineNs = ns;
                else floorNs = ns;
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark filter can leave either figure at 0; the summary is then omitted, which also
    // avoids dividing by zero.
    if (reporter.engineNs > 0 && reporter.floorNs > 0)
        std::printf("per node: engine %.1f ns, plain loop %.1f ns\nratio engine/floor %.2f\n", reporter.engineNs,
                    reporter.floorNs, reporter.engineNs / reporter.floorNs);
    benchmark::Shutdown();
    return 0;
}
