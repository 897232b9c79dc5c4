// One frame of 50 skeletons (30 bones, 60 slots each): advancing and posing them and drawing
// their attachments, against the floor of drawing the very same quads as plain sprites would
// (one addQuads call per quad, same texture). Both run in this process on the same headless
// context; the closing line prints the ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_io.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "skeleton/skeleton_animation.h"

namespace {

// Slot s hangs on bone s / 2, so kSlots may be at most twice kBones: slot 59 lands on bone 29, the
// last one.
constexpr int kSkeletons = 50, kBones = 30, kSlots = 60;
constexpr int kWidth = 1024, kHeight = 768;

// "b7" and the like. Built by appending: gcc 12 warns falsely (-Wrestrict) about
// `"b" + std::to_string(n)` once inlined.
std::string indexed(char prefix, int n) {
    std::string name(1, prefix);
    name += std::to_string(n);
    return name;
}

// A skeleton of kBones bones in a binary tree, two slots per bone, each slot its own 16 x 16
// region of one 256 x 256 page, and one "Idle" animation moving every bone and fading some
// slots.
void writeSkeletonFiles(const std::filesystem::path& dir) {
    using nlohmann::json;
    json bones = json::array(), slots = json::array(), skin = json::object(), timelines = json::object();
    std::string atlas = "bench.png\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int b = 0; b < kBones; ++b) {
        // The offsets and start angles vary by index so that the bones differ: bone 6 gets y = -6
        // and rotation 42 % 40 = 2.
        json bone = {{"name", indexed('b', b)}, {"x", b == 0 ? 0 : 12}, {"y", b % 2 ? 6 : -6},
                     {"rotation", b * 7 % 40}, {"length", 12}};
        // Halving gives each bone up to two children, and a parent is always listed before them:
        // bones 1 and 2 hang on 0, bone 29 on 14.
        if (b > 0) bone["parent"] = indexed('b', (b - 1) / 2);
        bones.push_back(bone);
        // Rotation ends at its starting value, so it loops smoothly; translation and scale end
        // away from theirs and jump back when the loop restarts.
        timelines[indexed('b', b)] = {
            {"rotate", {{{"time", 0}, {"angle", 0}}, {{"time", 0.5}, {"angle", 8}, {"curve", {0.25, 0, 0.75, 1}}}, {{"time", 1}, {"angle", 0}}}},
            {"translate", {{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 1}, {"x", 2}, {"y", 1}}}},
            {"scale", {{{"time", 0}, {"x", 1}, {"y", 1}}, {{"time", 1}, {"x", 1.05}, {"y", 1.05}}}}};
    }
    json slotTimelines = json::object();
    for (int s = 0; s < kSlots; ++s) {
        std::string name = indexed('s', s), region = indexed('r', s);
        slots.push_back({{"name", name}, {"bone", indexed('b', s / 2)}, {"attachment", region}});
        // Odd and even slots sit 4 units to either side of their bone, so the two 16-wide regions
        // overlap by 8.
        skin[name] = {{region, {{"x", s % 2 ? 4 : -4}, {"width", 16}, {"height", 16}}}};
        // Regions fill the page in rows of 16, which leaves room for 256 slots; slot 59 lands at x
        // = 11 * 16 = 176, y = 3 * 16 = 48.
        atlas += region + "\n  rotate: false\n  xy: " + std::to_string(s % 16 * 16) + ", " +
                 std::to_string(s / 16 * 16) + "\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
        // Slots 0, 6, 12 and so on up to 54 fade, ten in all, from alpha ff to 80, about half.
        if (s % 6 == 0)
            slotTimelines[name] = {{"color", {{{"time", 0}, {"color", "ffffffff"}}, {{"time", 1}, {"color", "ffffff80"}}}}};
    }
    json skeleton = {{"bones", bones}, {"slots", slots}, {"skins", {{"default", skin}}},
                     {"animations", {{"Idle", {{"bones", timelines}, {"slots", slotTimelines}}}}}};
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // loader opens it.
    std::ofstream(dir / "bench.json") << skeleton.dump();
    std::ofstream(dir / "bench.atlas") << atlas;
    engine::Image page{256, 256, std::vector<uint8_t>(256 * 256 * 4, 200)};
    std::string error;
    if (!engine::encodePngFile((dir / "bench.png").string(), page, error)) std::fprintf(stderr, "%s\n", error.c_str());
}

// Members are destroyed in reverse order, so the context must stay first: the skeletons and the
// renderer then go while it still exists. The page pointer is borrowed, not owned.
struct Stage {
    std::unique_ptr<engine::HeadlessContext> context;
    std::unique_ptr<engine::Renderer> renderer;
    std::vector<engine::RefPtr<skeleton::SkeletonAnimation>> skeletons;
    std::vector<engine::Quad> plainQuads;  // the quads the skeletons draw, made once
    engine::Texture2D* page = nullptr;

    // Built on the first call, before that benchmark's timed loop, and then reused, so the
    // skeletons carry their animation time from one benchmark into the next.
    static Stage& shared() {
        static Stage stage;
        return stage;
    }

    // Each early return leaves the renderer null or the skeleton list empty, which is what ready()
    // tests.
    Stage() {
        engine::Log::setEcho(false);
        std::string error;
        context = engine::HeadlessContext::create(kWidth, kHeight, engine::SurfaceFormat{}, error);
        if (!context) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            return;
        }
        renderer = std::make_unique<engine::Renderer>(engine::Size(kWidth, kHeight));
        // The process id keeps runs at the same time from writing into, or deleting, each other's
        // files.
        std::filesystem::path dir = std::filesystem::temp_directory_path() / ("skeleton_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        writeSkeletonFiles(dir);
        skeleton::SkeletonLoadResult loaded =
            skeleton::SkeletonData::load((dir / "bench.json").string(), (dir / "bench.atlas").string(), 1.f);
        // The files are gone from here on, so the page lookup below depends on what loading left
        // in the texture cache.
        std::filesystem::remove_all(dir);
        if (!loaded.data) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            return;
        }
        page = engine::TextureCache::shared().find(loaded.data->atlas.pages[0].imageFile);
        for (int i = 0; i < kSkeletons; ++i) {
            engine::RefPtr<skeleton::SkeletonAnimation> node(skeleton::SkeletonAnimation::create(loaded.data));
            // Ten columns by five rows, all within the surface: skeleton 37 stands at x = 60 + 7 *
            // 100 = 760, y = 100 + 3 * 140 = 520.
            node->setPosition(float(60 + i % 10 * 100), float(100 + i / 10 * 140));
            node->setAnimation(0, "Idle", true);
            // With a one-second loop, skeleton 25 starts at 1.25 s, a quarter into its second
            // pass. The plain quads are taken from these poses.
            node->update(0.05f * float(i));  // spread the phases
            skeletons.push_back(node);
        }
        // The references in the list above keep the nodes alive through this drain.
        engine::ReleasePool::shared().drain();
        // The same quads, as plain sprites would hold them.
        const skeleton::SkeletonData& data = *loaded.data;
        for (auto& node : skeletons) {
            std::array<engine::Vec2, 4> corners;
            for (size_t s = 0; s < data.slots.size(); ++s) {
                // Slots that yield no corners are skipped before their attachment index is used.
                // The node's own transform is enough here, because the benchmark visits the nodes
                // with an identity parent.
                if (!node->pose().slotCorners(s, node->nodeToParentTransform(), corners)) continue;
                const auto& a = data.attachments[size_t(node->pose().slots()[s].attachment)];
                engine::Quad q;
                // Corner k and texture coordinate k belong to the same vertex, so this order must
                // match that of slotCorners and uvs.
                engine::Vertex* v[4] = {&q.topLeft, &q.bottomLeft, &q.topRight, &q.bottomRight};
                // The default colour is used throughout, so slot fades don't reach the plain
                // quads.
                for (size_t k = 0; k < 4; ++k) *v[k] = {corners[k], engine::Color4B{}, a.uvs[k].x, a.uvs[k].y};
                plainQuads.push_back(q);
            }
        }
    }

    bool ready() const { return renderer && !skeletons.empty(); }
};

void BM_SkeletonsUpdateAndDraw(benchmark::State& state) {
    Stage& stage = Stage::shared();
    if (!stage.ready()) return state.SkipWithError("no stage");
    for (auto _ : state) {
        stage.renderer->beginFrame();
        for (auto& node : stage.skeletons) {
            node->update(1.f / 60.f);
            node->visit(*stage.renderer, engine::AffineTransform::identity(), 1.f);
        }
        stage.renderer->endFrame();
    }
    // Read after the loop, so it describes the last frame alone; the quad count below was fixed at
    // setup.
    state.counters["draw_calls"] = stage.renderer->drawCallsLastFrame();
    state.counters["quads"] = double(stage.plainQuads.size());
}
// Wall time also adds "/real_time" to the reported name, which main needs for its lookup.
BENCHMARK(BM_SkeletonsUpdateAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The quads are a frozen snapshot, so no animation or transform work enters this time.
void BM_PlainQuadsDraw(benchmark::State& state) {
    Stage& stage = Stage::shared();
    if (!stage.ready()) return state.SkipWithError("no stage");
    for (auto _ : state) {
        stage.renderer->beginFrame();
        for (const engine::Quad& q : stage.plainQuads)
            stage.renderer->addQuads(stage.page, engine::BlendFunc::premultiplied, &q, 1);
        stage.renderer->endFrame();
    }
    state.counters["draw_calls"] = stage.renderer->drawCallsLastFrame();
    state.counters["quads"] = double(stage.plainQuads.size());
}
BENCHMARK(BM_PlainQuadsDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The skeletons' own share of the frame, without GL: tracks, pose and world transforms.
void BM_SkeletonsUpdateOnly(benchmark::State& state) {
    // The stage is still required in full, though the loop uses only its nodes.
    Stage& stage = Stage::shared();
    if (!stage.ready()) return state.SkipWithError("no stage");
    for (auto _ : state)
        for (auto& node : stage.skeletons) node->update(1.f / 60.f);
}
BENCHMARK(BM_SkeletonsUpdateOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Prints the table as usual and remembers each run's time for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Failed runs leave no entry, and a later run of the same name replaces the earlier one. Times
    // are per iteration in the benchmark's unit, so the two compared must share a unit.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto skeletons = reporter.times.find("BM_SkeletonsUpdateAndDraw/real_time");
    auto plain = reporter.times.find("BM_PlainQuadsDraw/real_time");
    // If a filter or an error dropped either benchmark, no ratio is printed. Times of 300 and 120
    // would print 2.50.
    if (skeletons != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
        std::printf("skeleton frame / plain quads frame = %.2f\n", skeletons->second / plain->second);
    benchmark::Shutdown();
    return 0;
}
