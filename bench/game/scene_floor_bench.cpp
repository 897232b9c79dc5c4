// Every scene's busiest frame against its floor, in the same process on the same headless
// context.
//
// Each scene is played to its busiest moment (scene_moments.h). One frame of it is captured
// from the renderer (every pass, batch, vertex, texture and blend it executed, render targets
// and pixel tests in the update included) and handed to the floor (plain_gl_floor.h), which
// redraws exactly that frame with plain GLES2 in as few draw calls as it can. The run checks
// that the floor's picture is the engine's, drawn over a window blanked first (so a floor that
// draws nothing cannot pass; GAME_BENCH_PLANT_EMPTY_FLOOR=1 plants one, and the suite holds that
// the check refuses it). Then both take turns, every iteration:
//   engine  one frame of the moment: the update (input, actions, skeletons, particles, the
//           scene's own drawing into its targets), then the window drawn, waited for;
//   floor   the captured frame redrawn, waited for.
// Both wait the same way, with a one-pixel read-back of the window. The floor draws into the
// scene's own textures (the window's, its render targets'): what it redraws there is what the
// captured frame drew, and the frames here only erase what is erased already (the hoof's dirt)
// or clear before they draw (the window, the pixel test's target), so the scene plays on as it
// would. The benchmark's time is the engine's frame; the counters say:
//   floor_ms    the floor's frame             x_floor       engine ms / floor ms
//   update_ms   the engine's update alone, with what the scene draws for itself meanwhile (its
//               render targets, its pixel tests and their read-backs)
//   x_floor_draw  (engine - update) ms / floor ms: the window's drawing alone against the floor,
//               which draws the update's passes too
//   cpu_ms, floor_cpu_ms   the main thread's CPU time of each (without the rasteriser threads)
//   draw_cpu_ms the main thread's CPU time of the engine's window drawing alone (the visit, the
//               batching, the GL calls and the wait), against floor_cpu_ms
//   draws, floor_draws     draw calls of the captured frame, engine and floor
//   passes, floor_passes   framebuffer passes: as the engine switched them, as the floor draws them
//   batches, quads, customs, flushes   what the capture saw
// The closing table gives the medians over the repetitions of each scene.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/game/frame_moment.h"
#include "bench/game/plain_gl_floor.h"
#include "bench/game/scene_moments.h"

namespace {

using Clock = std::chrono::steady_clock;
using frame_bench::Moment;

// Timed frames per run: within the shortest moment (the splash gives way after 90 frames).
constexpr int kFrames = 60;

struct SceneCase {
    const char* name;   // the benchmark's argument and the table's row
    const char* scene;  // the scene launched into
    uint32_t seed;
    int totalRose;      // roses collected before the launch (the wedding's count)
    void (*reach)(Moment&);
};

const SceneCase kScenes[] = {
    {"splash", "SplashScreen", 7, 0, frame_bench::reachSplashShown},
    {"title", "MainScreen", 7, 0, frame_bench::reachTitleIdle},
    {"level_map_drag", "LevelScreen", 7, 0, frame_bench::reachLevelMapMidDrag},
    {"settings_open", "Prince_Spa", 7, 0, frame_bench::reachSettingsOpen},
    {"bath_foaming", "Prince_Spa", 7, 0, frame_bench::reachSpaMidFoaming},
    {"leg_shaving", "Hair_Remove", 7, 0, frame_bench::reachHairMidShave},
    {"salon_rinse", "Prince_Salon", 5, 0, frame_bench::reachSalonMidRinse},
    {"wash_pouring", "Horse_Clining", 5, 0, frame_bench::reachWashJugPouring},
    {"hoof_brushing", "Horse_Zoom", 5, 0, frame_bench::reachHoofMidBrush},
    {"ride_running", "Horse_Riding", 7, 0, frame_bench::reachRideRunning},
    {"wedding_roses", "Phase4", 7, 50, frame_bench::reachPhase4RosesMidDrag},
    {"princess_kiss", "Price_Eng", 7, 0, frame_bench::reachPriceKiss},
};

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The window as the engine drew it (RGBA rows, bottom first).
std::vector<uint8_t> readWindow(const engine::Renderer& renderer) {
    const int w = int(renderer.framebufferSize().width), h = int(renderer.framebufferSize().height);
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, renderer.defaultFramebuffer());
    engine::Renderer::readPixels(0, 0, w, h, rgba.data());
    return rgba;
}

// Share of pixels that show something other than black.
double shownShare(const std::vector<uint8_t>& rgba) {
    size_t shown = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) shown += rgba[i] > 8 || rgba[i + 1] > 8 || rgba[i + 2] > 8;
    return rgba.empty() ? 0.0 : double(shown) / double(rgba.size() / 4);
}

// Share of pixels that differ by more than one step in a channel.
double differingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (size_t k = 0; k < 4; ++k)
            if (std::abs(int(a[i + k]) - int(b[i + k])) > 1) {
                ++differing;
                break;
            }
    return double(differing) / double(a.size() / 4);
}

// One repetition's figures, for the closing table.
struct Row {
    double ms = 0, floorMs = 0, updateMs = 0, cpuMs = 0, drawCpuMs = 0, floorCpuMs = 0;
    int draws = 0, floorDraws = 0, batches = 0, passes = 0, floorPasses = 0, quads = 0, customs = 0;
};

// Defined ahead of the closing table below, so that it outlives it.
std::map<std::string, std::vector<Row>> rows;
std::map<std::string, std::vector<Row>>& results() { return rows; }

// When the update of the frame now running ended (wall clock and the main thread's CPU clock):
// the first of the harness's frame hooks, ahead of the window's drawing.
Clock::time_point updateEnded;
double updateEndedCpu = 0;

void runAgainstFloor(benchmark::State& state, const SceneCase& c) {
    Moment& m = frame_bench::momentFor(
        std::string("floor ") + c.name, c.scene, [&c] {
            if (c.totalRose > 0) Total_Rose = c.totalRose;
        },
        c.reach, c.seed, frame_bench::LeadIn::Undrawn);
    if (!m.error.empty()) return state.SkipWithError(m.error.c_str());
    engine::Renderer* renderer = engine::Renderer::current();
    if (!renderer) return state.SkipWithError("no renderer");

    // One frame of the moment, captured.
    engine::FrameCapture capture;
    renderer->setCapture(&capture);
    m.frame(*m.h);
    renderer->setCapture(nullptr);
    frame_bench::finishDrawing();
    const std::vector<uint8_t> engineFrame = readWindow(*renderer);
    // Every scene fills the window with its pictures: a black frame has lost its textures (made
    // while another context was current), and then both sides would measure nothing alike.
    if (shownShare(engineFrame) < 0.2) return state.SkipWithError("the engine's frame is black: its textures are missing");

    frame_bench::PlainGlFloor floor;
    std::string error;
    if (!floor.prepare(capture, error)) return state.SkipWithError(error.c_str());
    // GAME_BENCH_PLANT_EMPTY_FLOOR=1: a floor that draws nothing, which the check must refuse.
    if (const char* plant = std::getenv("GAME_BENCH_PLANT_EMPTY_FLOOR"); plant && *plant == '1') floor.plantEmpty();
    // The target is blanked first: what the check reads is what the floor drew.
    floor.blankLastPass();
    floor.draw();
    floor.finish();
    // The floor measures something only if it draws what the engine drew.
    const double differing = differingShare(engineFrame, floor.readLastPass());
    if (differing > 0.001) {
        const std::string why = "the floor's picture differs from the engine's in " +
                                std::to_string(differing * 100.0) + "% of the pixels";
        return state.SkipWithError(why.c_str());
    }

    m.h->onFrameHooks.insert(m.h->onFrameHooks.begin(), [](harness::Harness&) {
        updateEnded = Clock::now();
        updateEndedCpu = threadCpuSeconds();
    });
    double engineSeconds = 0, floorSeconds = 0, updateSeconds = 0, engineCpu = 0, drawCpu = 0, floorCpu = 0;
    for (auto _ : state) {
        const double cpu0 = threadCpuSeconds();
        const Clock::time_point start = Clock::now();
        m.frame(*m.h);
        frame_bench::finishDrawing();
        const Clock::time_point middle = Clock::now();
        const double cpu1 = threadCpuSeconds();
        floor.draw();
        floor.finish();
        const Clock::time_point end = Clock::now();
        const double cpu2 = threadCpuSeconds();
        engineSeconds += seconds(middle - start);
        updateSeconds += seconds(updateEnded - start);
        floorSeconds += seconds(end - middle);
        engineCpu += cpu1 - cpu0;
        drawCpu += cpu1 - updateEndedCpu;
        floorCpu += cpu2 - cpu1;
        state.SetIterationTime(seconds(middle - start));
    }
    m.h->onFrameHooks.erase(m.h->onFrameHooks.begin());
    if (m.check) {
        const std::string lost = m.check(*m.h);
        if (!lost.empty()) return state.SkipWithError(lost.c_str());
    }

    const double n = double(state.iterations());
    Row row;
    row.ms = engineSeconds / n * 1e3;
    row.floorMs = floorSeconds / n * 1e3;
    row.updateMs = updateSeconds / n * 1e3;
    row.cpuMs = engineCpu / n * 1e3;
    row.drawCpuMs = drawCpu / n * 1e3;
    row.floorCpuMs = floorCpu / n * 1e3;
    row.draws = capture.drawCalls;
    row.floorDraws = floor.drawCalls();
    row.batches = int(capture.batches.size());
    row.passes = int(capture.passes.size());
    row.floorPasses = floor.passCount();
    row.quads = int(capture.quads.size());
    row.customs = capture.customs;
    results()[c.name].push_back(row);

    state.counters["floor_ms"] = row.floorMs;
    state.counters["update_ms"] = row.updateMs;
    state.counters["x_floor"] = row.ms / row.floorMs;
    state.counters["x_floor_draw"] = (row.ms - row.updateMs) / row.floorMs;
    state.counters["cpu_ms"] = row.cpuMs;
    state.counters["draw_cpu_ms"] = row.drawCpuMs;
    state.counters["floor_cpu_ms"] = row.floorCpuMs;
    state.counters["draws"] = row.draws;
    state.counters["floor_draws"] = row.floorDraws;
    state.counters["batches"] = row.batches;
    state.counters["passes"] = row.passes;
    state.counters["floor_passes"] = row.floorPasses;
    state.counters["quads"] = row.quads;
    state.counters["customs"] = row.customs;
    state.counters["flushes"] = capture.flushes;
}

const bool registered = [] {
    for (const SceneCase& c : kScenes)
        benchmark::RegisterBenchmark((std::string("BM_SceneFloor/") + c.name).c_str(),
                                     [&c](benchmark::State& state) { runAgainstFloor(state, c); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(kFrames)
            ->Teardown(frame_bench::endMoment);
    return true;
}();

template <typename T>
double median(std::vector<T> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? double(values[mid]) : (double(values[mid - 1]) + double(values[mid])) / 2.0;
}

// The closing table, once every benchmark of the process has run.
struct ClosingTable {
    ~ClosingTable() {
        if (results().empty()) return;
        std::printf("\nscene frame against its plain GLES2 floor (medians of %zu runs)\n", results().begin()->second.size());
        std::printf("%-15s %8s %8s %6s %7s %7s %8s %7s %6s %6s %6s %7s %7s %6s %7s\n", "scene", "ms/frame", "floor ms",
                    "ratio", "update", "cpu ms", "draw cpu", "fl. cpu", "dcpu x", "draws", "floor", "passes", "floor", "quads",
                    "customs");
        for (const SceneCase& c : kScenes) {
            auto it = results().find(c.name);
            if (it == results().end()) continue;
            auto column = [&](auto field) {
                std::vector<double> values;
                for (const Row& row : it->second) values.push_back(double(field(row)));
                return median(values);
            };
            std::printf("%-15s %8.3f %8.3f %6.2f %7.3f %7.3f %8.3f %7.3f %6.2f %6.0f %6.0f %7.0f %7.0f %6.0f %7.0f\n", c.name,
                        column([](const Row& r) { return r.ms; }), column([](const Row& r) { return r.floorMs; }),
                        column([](const Row& r) { return r.ms / r.floorMs; }),
                        column([](const Row& r) { return r.updateMs; }), column([](const Row& r) { return r.cpuMs; }),
                        column([](const Row& r) { return r.drawCpuMs; }), column([](const Row& r) { return r.floorCpuMs; }),
                        column([](const Row& r) { return r.drawCpuMs / r.floorCpuMs; }),
                        column([](const Row& r) { return r.draws; }), column([](const Row& r) { return r.floorDraws; }),
                        column([](const Row& r) { return r.passes; }), column([](const Row& r) { return r.floorPasses; }),
                        column([](const Row& r) { return r.quads; }), column([](const Row& r) { return r.customs; }));
        }
        std::printf("(update: the engine's update alone, ms; cpu: the main thread's CPU time per frame, ms, whole and of the window's drawing alone; dcpu x: draw cpu / floor cpu)\n");
        std::fflush(stdout);
    }
} closingTable;

}  // namespace
