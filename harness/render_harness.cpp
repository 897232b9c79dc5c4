#include "harness/render_harness.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_io.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "harness/harness.h"
#include "harness/script.h"

namespace harness {
namespace {

// What the harness draws with; lives for the process (textures made during a run belong to
// this context).
struct Drawing {
    std::unique_ptr<engine::HeadlessContext> context;
    std::unique_ptr<engine::Renderer> renderer;
    engine::RefPtr<engine::RenderTexture> window;  // the window's pixels
    std::string unavailable;                       // why there is no drawing, when there is none
    DrawMode mode = DrawMode::OnDemand;
    std::optional<uint64_t> drawnFrame;            // the harness frame `window` shows, if any
    uint64_t framesDrawn = 0;
    double screenshotEvery = 0.0;
    std::string screenshotDir;
    double nextScreenshot = 0.0;
};

Drawing& drawing() {
    static Drawing d;
    return d;
}

// Makes (or remakes, when the window size changed) the window target, then draws the shown
// scene into it.
void renderFrame(Harness& h) {
    Drawing& d = drawing();
    if (!d.renderer) return;
    d.context->makeCurrent();
    d.drawnFrame.reset();
    engine::Size size = h.windowSize();
    int w = int(size.width), ht = int(size.height);
    if (!d.window || d.window->pixelWidth() != w || d.window->pixelHeight() != ht) {
        d.window = engine::RefPtr<engine::RenderTexture>(engine::RenderTexture::create(w, ht));
        if (!d.window) return;
    }
    engine::Director& director = engine::Director::instance();
    d.renderer->setDefaultFramebuffer(d.window->framebuffer(), size);
    engine::Size design = director.winSize();
    d.renderer->setDesignSize(design.width > 0 ? design : size);
    d.renderer->beginFrame({0, 0, 0, 1});
    director.visitScene(*d.renderer);
    d.renderer->endFrame();
    // Hands the frame to the driver as a swap would: a software rasteriser keeps every command
    // (and every vertex upload it references) until then.
    d.context->swapBuffers();
    d.drawnFrame = h.frame();
    ++d.framesDrawn;
}

// A frame that draws only on demand still runs what the game queued for itself during the
// update (drawing into its render targets), so that those hold the same pixels as when every
// frame is drawn. The driver gets the frame's commands also when the game ran the queue itself.
void runQueuedDrawing() {
    Drawing& d = drawing();
    if (!d.renderer) return;
    d.context->makeCurrent();
    if (d.renderer->queuedCommandCount() > 0) d.renderer->flush();
    d.context->swapBuffers();
}

bool writeScreenshot(Harness& h, const std::string& path, std::string& error) {
    Drawing& d = drawing();
    if (!d.renderer) {
        error = "no drawing: " + d.unavailable;
        return false;
    }
    if (h.frame() == 0) {
        error = "no frame has run yet";
        return false;
    }
    // The frame now shown is drawn when it has not been yet (always so when drawing on demand).
    if (d.drawnFrame != h.frame()) renderFrame(h);
    if (!d.window || d.drawnFrame != h.frame()) {
        error = "the frame could not be drawn";
        return false;
    }
    engine::Image image;
    image.width = d.window->pixelWidth();
    image.height = d.window->pixelHeight();
    image.rgba = d.renderer->readFrame();
    if (!engine::encodePngFile(path, image, error)) {
        error = "cannot write \"" + path + "\": " + error;
        return false;
    }
    return true;
}

}  // namespace

bool installRendering(Harness& h, std::string& error) {
    Drawing& d = drawing();
    if (!d.context) {
        engine::SurfaceFormat format;
        if (engine::Application* app = engine::Application::instance()) {
            engine::ContextAttributes a = app->contextAttributes();
            format = {a.red, a.green, a.blue, a.alpha, a.depth, a.stencil};
        }
        // The pbuffer itself is not drawn into: frames go to a target of the window's size,
        // which may change until launch.
        d.context = engine::HeadlessContext::create(1, 1, format, error);
        if (!d.context) {
            d.unavailable = error;
            engine::logError("harness: drawing is off: %s", error.c_str());
        } else {
            d.renderer = std::make_unique<engine::Renderer>(h.windowSize());
        }
    } else {
        // Something run before this harness (a benchmark's own context, say) may have left
        // another context current; the game's textures must load into the harness's.
        d.context->makeCurrent();
    }
    // A new harness has drawn nothing yet: the window target still holds the last frame of the
    // harness before it, whose frame numbers a new run repeats.
    d.drawnFrame.reset();

    h.onFrameHooks.push_back([](Harness& harness) {
        Drawing& dd = drawing();
        if (dd.mode == DrawMode::Always) renderFrame(harness);
        else runQueuedDrawing();
        if (dd.screenshotEvery > 0.0 && harness.time() + 1e-9 >= dd.nextScreenshot) {
            char name[64];
            std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(harness.frame()));
            std::string failure;
            if (!writeScreenshot(harness, (std::filesystem::path(dd.screenshotDir) / name).string(), failure))
                engine::logError("harness: screenshot failed: %s", failure.c_str());
            dd.nextScreenshot += dd.screenshotEvery;
        }
    });

    h.addCommand("screenshot", [&h](const std::vector<std::string>& args, std::string& failure) {
        if (args.size() != 1) {
            failure = "screenshot wants one file name";
            return false;
        }
        return writeScreenshot(h, args[0], failure);
    });

    h.addOption({"--draw", 1,
                 [](const std::vector<std::string>& args, std::string& failure) {
                     auto mode = drawModeFromName(args[0]);
                     if (!mode) {
                         failure = "wants always or on-demand, got '" + args[0] + "'";
                         return false;
                     }
                     drawing().mode = *mode;
                     return true;
                 },
                 "MODE  always: draw every frame; on-demand (the default): only for screenshots"});

    h.addOption({"--screenshot-every", 2,
                 [](const std::vector<std::string>& args, std::string& failure) {
                     auto seconds = parseNumber(args[0]);
                     if (!seconds || !(*seconds > 0.0) || !std::isfinite(*seconds)) {
                         failure = "wants a positive number of seconds, got '" + args[0] + "'";
                         return false;
                     }
                     std::error_code ec;
                     std::filesystem::create_directories(args[1], ec);
                     if (!std::filesystem::is_directory(args[1])) {
                         failure = "cannot make the folder '" + args[1] + "'";
                         return false;
                     }
                     drawing().screenshotEvery = *seconds;
                     drawing().screenshotDir = args[1];
                     drawing().nextScreenshot = *seconds;
                     return true;
                 },
                 "S DIR  write the frame as DIR/frame-NNNNNN.png every S seconds"});

    h.addDumpSection("render", [] {
        Drawing& dd = drawing();
        nlohmann::json j;
        j["drawing"] = drawModeName(dd.mode);
        j["framesDrawn"] = dd.framesDrawn;
        j["drawCalls"] = dd.renderer ? dd.renderer->drawCallsLastFrame() : 0;
        j["framebuffer"] = {{"w", dd.window ? dd.window->pixelWidth() : 0}, {"h", dd.window ? dd.window->pixelHeight() : 0}};
        if (!dd.renderer) j["unavailable"] = dd.unavailable;
        return j;
    });
    return d.renderer != nullptr;
}

void setDrawMode(DrawMode mode) { drawing().mode = mode; }
DrawMode drawMode() { return drawing().mode; }

const char* drawModeName(DrawMode mode) { return mode == DrawMode::Always ? "always" : "on-demand"; }

std::optional<DrawMode> drawModeFromName(const std::string& name) {
    if (name == "always") return DrawMode::Always;
    if (name == "on-demand") return DrawMode::OnDemand;
    return std::nullopt;
}

}  // namespace harness
