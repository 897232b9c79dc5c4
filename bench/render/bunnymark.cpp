// Bunny-mark: how many moving sprites, sharing one texture, can be drawn within one 60 Hz frame
// (16.7 ms) at 1024 x 768, by three peers in the same process on the same GL driver:
//   ours   Sprite nodes under a root node, visited into our Renderer and flushed;
//   sdl2   SDL2's own renderer, one SDL_RenderCopyF per sprite;
//   floor  a plain GLES2 loop: the same quads written into one buffer and drawn in one call
//          (indexed, four vertices a quad, as our renderer lays them out).
// Every frame moves every sprite (same physics for all), draws, and reads one pixel back so
// that the frame is really finished before the clock stops. Each peer runs at several sprite
// counts, and at twice the largest again and again until its frame takes more than 16.7 ms, so
// that the count which fits in 16.7 ms lies between two measured counts and is interpolated
// between them, never extrapolated. Each count is measured three times and the median counts.
// The output ends with `ratio ours/sdl2 X` and `ratio ours/floor Y`.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kBunnyW = 26, kBunnyH = 37;
constexpr double kBudgetMs = 1000.0 / 60.0;
const std::vector<int64_t> kCounts = {1, 250, 500, 1000, 2000, 4000};
// The count at which a peer that never crosses the budget stops doubling.
constexpr int64_t kLargestCount = 1 << 20;
constexpr int kRepetitions = 3;

// ---- the shared scene: bunnies bouncing under gravity ----

struct Bunny {
    float x, y, vx, vy;
};

std::vector<Bunny> makeBunnies(int n) {
    std::vector<Bunny> bunnies(static_cast<size_t>(n));
    uint32_t s = 12345;
    auto next = [&] {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s % 10000) / 10000.f;
    };
    for (Bunny& b : bunnies) b = {next() * kWidth, next() * kHeight, next() * 10.f - 5.f, next() * 10.f - 5.f};
    return bunnies;
}

// y grows upward (design space); SDL's peer flips y when it draws.
void moveBunnies(std::vector<Bunny>& bunnies) {
    for (Bunny& b : bunnies) {
        b.x += b.vx;
        b.y += b.vy;
        b.vy -= 0.5f;
        if (b.x < 0) { b.x = 0; b.vx = -b.vx; }
        if (b.x > kWidth) { b.x = kWidth; b.vx = -b.vx; }
        if (b.y < 0) { b.y = 0; b.vy = std::abs(b.vy) * 0.85f + 2.f; }
        if (b.y > kHeight) { b.y = kHeight; b.vy = 0; }
    }
}

// A 26 x 37 bunny-ish blob: white body with soft edges, premultiplied.
std::vector<uint8_t> bunnyPixels() {
    std::vector<uint8_t> px(size_t(kBunnyW) * kBunnyH * 4);
    for (int y = 0; y < kBunnyH; ++y)
        for (int x = 0; x < kBunnyW; ++x) {
            float dx = (x - kBunnyW / 2.f) / (kBunnyW / 2.f), dy = (y - kBunnyH * 0.6f) / (kBunnyH * 0.4f);
            bool ear = (std::abs(x - 8) < 3 || std::abs(x - 17) < 3) && y < kBunnyH * 0.35f;
            uint8_t a = (dx * dx + dy * dy < 1.f || ear) ? 255 : 0;
            uint8_t* p = px.data() + (size_t(y) * kBunnyW + x) * 4;
            p[0] = uint8_t(a * 0.95f); p[1] = uint8_t(a * 0.9f); p[2] = uint8_t(a * 0.85f); p[3] = a;
        }
    return px;
}

// ---- our renderer and the floor share one headless context ----

struct Headless {
    std::unique_ptr<engine::HeadlessContext> context;
    std::unique_ptr<engine::Renderer> renderer;
    engine::RefPtr<engine::Texture2D> texture;
};

Headless& headless() {
    static Headless h = [] {
        Headless made;
        std::string error;
        made.context = engine::HeadlessContext::create(kWidth, kHeight, engine::SurfaceFormat{}, error);
        if (!made.context) {
            std::fprintf(stderr, "bunnymark: no headless context: %s\n", error.c_str());
            std::exit(1);
        }
        made.renderer = std::make_unique<engine::Renderer>(engine::Size(kWidth, kHeight));
        std::vector<uint8_t> px = bunnyPixels();
        made.texture = engine::RefPtr<engine::Texture2D>::adopt(engine::Texture2D::createWithPixels(kBunnyW, kBunnyH, px.data()));
        return made;
    }();
    h.context->makeCurrent();
    return h;
}

// Pixels of a frame (RGBA rows) that differ from the background (51, 77, 102): a peer that
// draws nothing has measured nothing and is reported as an error.
int drawnPixels(const std::vector<uint8_t>& rgba) {
    int drawn = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        drawn += std::abs(rgba[i] - 51) > 8 || std::abs(rgba[i + 1] - 77) > 8 || std::abs(rgba[i + 2] - 102) > 8;
    return drawn;
}

void checkDrawn(benchmark::State& state, const std::vector<uint8_t>& rgba) {
    if (drawnPixels(rgba) < kBunnyW * kBunnyH / 4) state.SkipWithError("the frame shows no sprite");
}

std::vector<uint8_t> readGlFrame() {
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    engine::Renderer::readPixels(0, 0, kWidth, kHeight, rgba.data());
    return rgba;
}

void finishFrame() {
    uint8_t pixel[4];
    engine::Renderer::readPixels(0, 0, 1, 1, pixel);
    benchmark::DoNotOptimize(pixel[0]);
}

void BM_Ours(benchmark::State& state) {
    Headless& h = headless();
    std::vector<Bunny> bunnies = makeBunnies(int(state.range(0)));
    engine::RefPtr<engine::Node> root(engine::Node::create());
    std::vector<engine::Sprite*> sprites;
    for (size_t i = 0; i < bunnies.size(); ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(h.texture.get());
        root->addChild(s);
        sprites.push_back(s);
    }
    engine::ReleasePool::shared().drain();
    for (auto _ : state) {
        moveBunnies(bunnies);
        for (size_t i = 0; i < bunnies.size(); ++i) sprites[i]->setPosition(bunnies[i].x, bunnies[i].y);
        h.renderer->beginFrame({0.2f, 0.3f, 0.4f, 1.f});
        root->visit(*h.renderer, engine::AffineTransform::identity(), 1.f);
        h.renderer->endFrame();
        finishFrame();
    }
    state.counters["drawCalls"] = h.renderer->drawCallsLastFrame();
    checkDrawn(state, readGlFrame());
}

void BM_Floor(benchmark::State& state) {
    Headless& h = headless();
    std::vector<Bunny> bunnies = makeBunnies(int(state.range(0)));
    engine::ShaderProgram* shader = h.renderer->defaultShader();
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    const GLuint buffer = buffers[0], indexBuffer = buffers[1];
    // Four vertices a quad and a fixed index list (the layout our renderer uses), so that one
    // glDrawElements draws them all and only the vertices travel each frame.
    std::vector<engine::Vertex> vertices(bunnies.size() * 4);
    std::vector<uint16_t> indices(bunnies.size() * 6);
    for (size_t i = 0; i < bunnies.size(); ++i) {
        const auto first = static_cast<uint16_t>(i * 4);
        const uint16_t quad[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                  uint16_t(first + 2), uint16_t(first + 1), uint16_t(first + 3)};
        std::copy(quad, quad + 6, &indices[i * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    const float projection[16] = {2.f / kWidth, 0, 0, 0, 0, 2.f / kHeight, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    const engine::Color4B white{255, 255, 255, 255};
    for (auto _ : state) {
        moveBunnies(bunnies);
        for (size_t i = 0; i < bunnies.size(); ++i) {
            float x0 = bunnies[i].x - kBunnyW / 2.f, x1 = x0 + kBunnyW;
            float y0 = bunnies[i].y - kBunnyH / 2.f, y1 = y0 + kBunnyH;
            engine::Vertex* v = &vertices[i * 4];
            v[0] = {{x0, y1}, white, 0, 0};
            v[1] = {{x0, y0}, white, 0, 1};
            v[2] = {{x1, y1}, white, 1, 0};
            v[3] = {{x1, y0}, white, 1, 1};
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.2f, 0.3f, 0.4f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(shader->program());
        glUniformMatrix4fv(shader->projectionLocation(), 1, GL_FALSE, projection);
        glUniform1i(shader->textureLocation(), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, h.texture->name());
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(engine::Vertex)), vertices.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(engine::ShaderProgram::kPosition);
        glEnableVertexAttribArray(engine::ShaderProgram::kColor);
        glEnableVertexAttribArray(engine::ShaderProgram::kTexCoord);
        glVertexAttribPointer(engine::ShaderProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), nullptr);
        glVertexAttribPointer(engine::ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(offsetof(engine::Vertex, color)));
        glVertexAttribPointer(engine::ShaderProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(offsetof(engine::Vertex, u)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        finishFrame();
    }
    checkDrawn(state, readGlFrame());
    glDeleteBuffers(2, buffers);
    state.counters["drawCalls"] = 1;
}

// ---- SDL2's own renderer ----

struct SdlPeer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_GLContext context = nullptr;
    std::string description;
};

SdlPeer& sdl() {
    static SdlPeer peer = [] {
        SdlPeer p;
        // Without a display, SDL's offscreen video driver gives an EGL-backed window, so SDL's
        // GLES2 renderer runs on the same Mesa driver as the other two peers.
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "bunnymark: SDL video: %s\n", SDL_GetError());
            std::exit(1);
        }
        p.window = SDL_CreateWindow("bunnymark", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (p.window) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED);
        if (!p.renderer) {
            std::fprintf(stderr, "bunnymark: SDL renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        p.context = SDL_GL_GetCurrentContext();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(p.renderer, &info);
        p.description = std::string(SDL_GetCurrentVideoDriver()) + " video, " + info.name + " renderer";
        std::vector<uint8_t> px = bunnyPixels();
        p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kBunnyW, kBunnyH);
        SDL_UpdateTexture(p.texture, nullptr, px.data(), kBunnyW * 4);
        // Same premultiplied blend as ours: ONE, ONE_MINUS_SRC_ALPHA.
        SDL_SetTextureBlendMode(p.texture, SDL_ComposeCustomBlendMode(
                                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
        return p;
    }();
    // The other peers switch contexts behind SDL's back, and SDL skips a switch to the context it
    // believes current: release it first so that its context really becomes current again.
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_MakeCurrent(peer.window, peer.context);
    return peer;
}

void BM_Sdl2(benchmark::State& state) {
    SdlPeer& p = sdl();
    std::vector<Bunny> bunnies = makeBunnies(int(state.range(0)));
    SDL_FRect rect{0, 0, float(kBunnyW), float(kBunnyH)};
    for (auto _ : state) {
        moveBunnies(bunnies);
        SDL_SetRenderDrawColor(p.renderer, 51, 77, 102, 255);
        SDL_RenderClear(p.renderer);
        for (const Bunny& b : bunnies) {
            rect.x = b.x - kBunnyW / 2.f;
            rect.y = float(kHeight) - b.y - kBunnyH / 2.f;
            SDL_RenderCopyF(p.renderer, p.texture, nullptr, &rect);
        }
        uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(p.renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    SDL_RenderReadPixels(p.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), kWidth * 4);
    checkDrawn(state, rgba);
    state.SetLabel(p.description);
}

using Function = void (*)(benchmark::State&);
const std::pair<const char*, Function> kPeers[] = {{"BM_Ours", BM_Ours}, {"BM_Sdl2", BM_Sdl2}, {"BM_Floor", BM_Floor}};

// The peers take turns at each count, and each measurement is repeated, so that a burst of load
// from elsewhere on the machine hits them alike; the median repetition counts.
void registerRound(const std::vector<std::pair<std::string, int64_t>>& runs) {
    benchmark::ClearRegisteredBenchmarks();
    for (const auto& [peer, n] : runs)
        for (auto [name, function] : kPeers)
            if (peer == name)
                benchmark::RegisterBenchmark(name, function)
                    ->Arg(n)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->MinTime(0.2)
                    ->Repetitions(kRepetitions)
                    ->ReportAggregatesOnly(false);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Collects the frame time of every run while printing as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            auto slash = name.find('/');
            std::string peer = name.substr(0, slash);
            int64_t n = std::atoll(name.c_str() + slash + 1);
            if (run.run_type != Run::RT_Iteration) continue;  // means and medians are not samples
            frameSamples[peer][n].push_back(run.GetAdjustedRealTime());  // in the run's unit: milliseconds
            cpuSamples[peer][n].push_back(run.GetAdjustedCPUTime());
        }
    }
    // The median of each peer's repetitions at each count.
    static std::map<int64_t, double> medians(const std::map<int64_t, std::vector<double>>& samples) {
        std::map<int64_t, double> curve;
        for (const auto& [n, values] : samples) curve[n] = median(values);
        return curve;
    }
    std::map<std::string, std::map<int64_t, double>> frames() const {
        std::map<std::string, std::map<int64_t, double>> out;
        for (const auto& [peer, samples] : frameSamples) out[peer] = medians(samples);
        return out;
    }
    std::map<std::string, std::map<int64_t, std::vector<double>>> frameSamples;
    // Main-thread CPU time per frame: the peers' own work, without the rasteriser threads.
    std::map<std::string, std::map<int64_t, std::vector<double>>> cpuSamples;
};

// The sprite count whose frame takes the budget: linear interpolation between the two measured
// counts around the first crossing. 0 when even one sprite takes longer; the largest count
// measured (and `crossed` false) when no count did.
double countWithinBudget(const std::map<int64_t, double>& curve, bool& crossed) {
    crossed = false;
    if (curve.empty()) return 0;
    std::vector<std::pair<int64_t, double>> points(curve.begin(), curve.end());
    if (points.front().second > kBudgetMs) {
        crossed = true;
        return 0;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        if (points[i].second <= kBudgetMs) continue;
        crossed = true;
        auto [n0, t0] = points[i - 1];
        auto [n1, t1] = points[i];
        return double(n0) + (kBudgetMs - t0) * double(n1 - n0) / (t1 - t0);
    }
    return double(points.back().first);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    // The first round: every peer at every count; then each peer that has not crossed the
    // budget again at twice its largest count, until it does.
    std::vector<std::pair<std::string, int64_t>> round;
    for (int64_t n : kCounts)
        for (auto [name, function] : kPeers) round.emplace_back(name, n);
    while (!round.empty()) {
        registerRound(round);
        if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) break;  // the filter left nothing
        round.clear();
        const auto curves = reporter.frames();
        for (const auto& [peer, curve] : curves) {
            bool crossed = false;
            countWithinBudget(curve, crossed);
            const int64_t largest = curve.rbegin()->first;
            if (!crossed && largest < kLargestCount) round.emplace_back(peer, largest * 2);
        }
    }
    auto curves = reporter.frames();
    bool oursCrossed = false, sdl2Crossed = false, floorCrossed = false;
    double ours = countWithinBudget(curves["BM_Ours"], oursCrossed);
    double sdl2 = countWithinBudget(curves["BM_Sdl2"], sdl2Crossed);
    double floor = countWithinBudget(curves["BM_Floor"], floorCrossed);
    for (const auto& [peer, curve] : curves) {
        std::printf("%-8s frame ms (median of %d):", peer.c_str(), kRepetitions);
        for (const auto& [n, ms] : curve) std::printf("  %lld: %.2f", static_cast<long long>(n), ms);
        std::printf("\n");
    }
    int64_t largest = kCounts.back();
    auto cpuAt = [&reporter, largest](const char* peer) {
        auto it = reporter.cpuSamples.find(peer);
        if (it == reporter.cpuSamples.end() || !it->second.count(largest)) return 0.0;
        return median(it->second.at(largest));
    };
    std::printf("main-thread cpu ms per frame at %lld sprites: ours %.2f, sdl2 %.2f, floor %.2f\n",
                static_cast<long long>(largest), cpuAt("BM_Ours"), cpuAt("BM_Sdl2"), cpuAt("BM_Floor"));
    if (!oursCrossed || !sdl2Crossed || !floorCrossed)
        std::printf("(a peer that never took more than 16.7 ms up to %lld sprites counts as that many)\n",
                    static_cast<long long>(kLargestCount));
    std::printf("sprites within 16.7 ms at %dx%d: ours %.0f, sdl2 %.0f, floor %.0f\n", kWidth, kHeight, ours, sdl2, floor);
    if (sdl2 > 0) std::printf("ratio ours/sdl2 %.2f\n", ours / sdl2);
    if (floor > 0) std::printf("ratio ours/floor %.2f\n", ours / floor);
    benchmark::Shutdown();
    return 0;
}
