// The cost of one pixel hit test (HitDetectHelper::hitTest on the horse's body picture) against
// its bare peer in the same process on the same headless context: a one-pixel target cleared,
// the same sprite drawn into it already shifted into place, the pixel read back inside the
// queue and the queue executed at once. The ratio is what the helper adds (saving, neutralising
// and restoring the sprite's placement, the reader node) to the draw-and-read it cannot avoid.
// Reported as the counters `hit_us`, `bare_us` (microseconds per call) and `ratio`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "game/kit/hit_detect_helper.h"
#include "harness/harness.h"
#include "harness/platform_harness.h"
#include "harness/render_harness.h"

namespace {

// Nothing to launch: the benchmark only needs the harness's drawing context.
class NoGame : public engine::Application {
public:
    bool launch() override { return true; }
};

// The bare peer: what any one-pixel read of a drawn sprite costs.
class BareRead {
public:
    BareRead() : target_(engine::RenderTexture::create(1, 1)) {
        if (!target_) return;
        engine::Renderer* renderer = engine::Renderer::current();
        target_->setKeepMatrix(true);
        const engine::Size points = renderer->designSize(), pixels = renderer->framebufferSize();
        target_->setVirtualViewport({0, 0}, {0, 0, points.width, points.height}, {0, 0, pixels.width, pixels.height});
    }
    bool ok() const { return bool(target_); }

    bool read(engine::Sprite* placed) {
        engine::Renderer& renderer = *engine::Renderer::current();
        target_->beginWithClear(0, 0, 0, 0);
        placed->visit(renderer, engine::AffineTransform::identity(), 1.f);
        renderer.addCustom([this] { engine::Renderer::readPixels(0, 0, 1, 1, pixel_); });
        target_->end();
        renderer.flush();
        return pixel_[0] | pixel_[1] | pixel_[2] | pixel_[3];
    }

private:
    engine::RefPtr<engine::RenderTexture> target_;
    uint8_t pixel_[4] = {};
};

void BM_PixelHitTest(benchmark::State& state) {
    NoGame app;
    harness::Harness h(app);
    harness::installPlatform(h, GAME_ASSET_DIR);
    std::string error;
    if (!harness::installRendering(h, error)) return state.SkipWithError(("no drawing: " + error).c_str());

    // The body picture at the design scale, as the horse wash places it, tested on the
    // horse's back (a drawn pixel), alternating with a point beside the horse (a clear one).
    engine::RefPtr<engine::Sprite> body(engine::Sprite::create("phase2spongebubble.png"));
    engine::RefPtr<engine::Sprite> placed(engine::Sprite::create("phase2spongebubble.png"));
    BareRead bare;
    if (!body->texture() || !bare.ok()) return state.SkipWithError("no body picture or no target");
    body->setPosition(425.64f, 403.97f);
    const engine::Vec2 points[2] = {{380, 420}, {20, 680}};
    placed->setAnchorPoint({0, 0});

    // Both answers must agree, or the comparison means nothing.
    for (const engine::Vec2& p : points) {
        placed->setPosition(-p.x, -p.y);
        if (game::HitDetectHelper::hitTest(body.get(), p) != bare.read(placed.get()))
            return state.SkipWithError("the hit test and the bare read disagree");
    }
    if (!game::HitDetectHelper::hitTest(body.get(), points[0]) || game::HitDetectHelper::hitTest(body.get(), points[1]))
        return state.SkipWithError("the test points are not on and beside the horse");

    // Both timed by hand, interleaved, so that they share every condition of the run; the
    // iteration time is the hit test's.
    using Clock = std::chrono::steady_clock;
    double bareSeconds = 0, hitSeconds = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const engine::Vec2& p = points[n & 1];
        placed->setPosition(-p.x, -p.y);
        auto start = Clock::now();
        benchmark::DoNotOptimize(bare.read(placed.get()));
        bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();

        start = Clock::now();
        benchmark::DoNotOptimize(game::HitDetectHelper::hitTest(body.get(), p));
        const double hit = std::chrono::duration<double>(Clock::now() - start).count();
        hitSeconds += hit;
        state.SetIterationTime(hit);
        ++n;
    }
    if (n == 0) return;
    state.counters["bare_us"] = bareSeconds * 1e6 / double(n);
    state.counters["hit_us"] = hitSeconds * 1e6 / double(n);
    state.counters["ratio"] = bareSeconds > 0 ? hitSeconds / bareSeconds : 0.0;
}
BENCHMARK(BM_PixelHitTest)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
