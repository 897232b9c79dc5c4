/*
 * Renders the headless harness's frames into an off-screen target and turns them into PNG files.
 * Installing makes the context and renderer, then registers a frame hook, a command, an option and
 * a dump section, which all work on one shared state object. The hook draws first and then checks
 * whether a timed picture is due, so that picture shows the frame just drawn. Without a renderer
 * the registrations still stand, and each copes with its absence.
 */
#include "hosts/harness/render_harness.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_io.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "hosts/harness/harness.h"
#include "hosts/harness/script.h"

namespace harness {
namespace {

// What the harness draws with; lives for the process (textures made during a run belong to
// this context).
struct Drawing {
    std::unique_ptr<engine::HeadlessContext> context;
    std::unique_ptr<engine::Renderer> renderer;
    engine::RefPtr<engine::RenderTexture> window;  // the window's pixels
    std::string unavailable;                       // why there is no drawing, when there is none
    double screenshotEvery = 0.0;
    std::string screenshotDir;
    double nextScreenshot = 0.0;
};

// Built on the first call and shared from then on, which lets the lambdas registered below reach
// the state without capturing it.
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
    engine::Size size = h.windowSize();
    int w = int(size.width), ht = int(size.height);
    // The target is kept while the whole-pixel size stays the same. If making a new one fails, the
    // window is left null, the frame is skipped and a screenshot reports that no frame was drawn
    // yet.
    if (!d.window || d.window->pixelWidth() != w || d.window->pixelHeight() != ht) {
        d.window = engine::RefPtr<engine::RenderTexture>(engine::RenderTexture::create(w, ht));
        if (!d.window) return;
    }
    engine::Director& director = engine::Director::instance();
    d.renderer->setDefaultFramebuffer(d.window->framebuffer(), size);
    engine::Size design = director.winSize();
    // Until the director has a design width above zero, the window's own size serves as the design
    // size, so one unit is one pixel.
    d.renderer->setDesignSize(design.width > 0 ? design : size);
    d.renderer->beginFrame({0, 0, 0, 1});
    director.visitScene(*d.renderer);
    d.renderer->endFrame();
}

bool writeScreenshot(const std::string& path, std::string& error) {
    Drawing& d = drawing();
    if (!d.renderer) {
        error = "no drawing: " + d.unavailable;
        return false;
    }
    if (!d.window) {
        error = "no frame drawn yet";
        return false;
    }
    engine::Image image;
    image.width = d.window->pixelWidth();
    image.height = d.window->pixelHeight();
    image.rgba = d.renderer->readFrame();
    if (!engine::encodePngFile(path, image, error)) {
        // The encoder has left its reason in the error text; it is wrapped here together with the
        // path.
        error = "cannot write \"" + path + "\": " + error;
        return false;
    }
    return true;
}

}  // namespace

// The context is made only when there is none yet, so a later call reuses it, or tries again after
// a failure. Hooks and commands are added on every call, so calling twice for one harness would
// register them twice.
bool installRendering(Harness& h, std::string& error) {
    Drawing& d = drawing();
    if (!d.context) {
        engine::SurfaceFormat format;
        if (engine::Application* app = engine::Application::instance()) {
            engine::ContextAttributes a = app->contextAttributes();
            // The surface takes the application's requested channel sizes; with no application the
            // format keeps its defaults.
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
    }
    engine::TextureCache::shared().setPathResolver(
        [](const std::string& name) { return engine::FileUtils::instance().fullPathForFilename(name); });

    h.onFrameHooks.push_back([](Harness& harness) {
        renderFrame(harness);
        Drawing& dd = drawing();
        // The small tolerance lets a frame count as due when rounding leaves its time a hair under
        // the mark, such as 0.4999999999 for 0.5.
        if (dd.screenshotEvery > 0.0 && harness.time() + 1e-9 >= dd.nextScreenshot) {
            char name[64];
            std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(harness.frame()));
            std::string failure;
            if (!writeScreenshot((std::filesystem::path(dd.screenshotDir) / name).string(), failure))
                engine::logError("harness: screenshot failed: %s", failure.c_str());
            // The next mark is counted from the last mark, not from the current time, so lateness
            // does not add up: with 0.5 the marks are 0.5, 1.0, 1.5. At most one picture is
            // written per frame, even when the interval is shorter than a frame.
            dd.nextScreenshot += dd.screenshotEvery;
        }
    });

    h.addCommand("screenshot", [](const std::vector<std::string>& args, std::string& failure) {
        if (args.size() != 1) {
            failure = "screenshot wants one file name";
            return false;
        }
        return writeScreenshot(args[0], failure);
    });

    h.addOption({"--screenshot-every", 2,
                 [](const std::vector<std::string>& args, std::string& failure) {
                     auto seconds = parseNumber(args[0]);
                     // Writing the test as a negated "greater than" also refuses NaN, for which
                     // every such comparison is false.
                     if (!seconds || !(*seconds > 0.0) || !std::isfinite(*seconds)) {
                         failure = "wants a positive number of seconds, got '" + args[0] + "'";
                         return false;
                     }
                     std::error_code ec;
                     std::filesystem::create_directories(args[1], ec);
                     // The folder's presence decides, not the error code, so a folder that already
                     // exists is accepted.
                     if (!std::filesystem::is_directory(args[1])) {
                         failure = "cannot make the folder '" + args[1] + "'";
                         return false;
                     }
                     drawing().screenshotEvery = *seconds;
                     drawing().screenshotDir = args[1];
                     // The first picture is due after one full interval, not at time zero.
                     drawing().nextScreenshot = *seconds;
                     return true;
                 },
                 "S DIR  write the frame as DIR/frame-NNNNNN.png every S seconds"});

    h.addDumpSection("render", [] {
        Drawing& dd = drawing();
        nlohmann::json j;
        j["drawCalls"] = dd.renderer ? dd.renderer->drawCallsLastFrame() : 0;
        j["framebuffer"] = {{"w", dd.window ? dd.window->pixelWidth() : 0}, {"h", dd.window ? dd.window->pixelHeight() : 0}};
        if (!dd.renderer) j["unavailable"] = dd.unavailable;
        return j;
    });
    return d.renderer != nullptr;
}

}  // namespace harness
