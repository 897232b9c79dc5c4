#include "hosts/desktop/desktop_host.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/audio/sdl_audio_output.h"
#include "engine/base/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_io.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "engine/platform/file_utils.h"
#include "hosts/desktop/content_area.h"
#include "hosts/desktop/frame_time_overlay.h"
#include "hosts/desktop/message_dialog.h"
#include "hosts/desktop/recorded_session.h"
#include "hosts/desktop/window_events.h"
#include "hosts/desktop/window_manager.h"
#include "hosts/desktop/window_settings.h"

namespace desktop {
namespace {

class Window {
public:
    Window(engine::Application& app, engine::WindowContext& context, engine::Renderer& renderer, InputSink* sink)
        : events_(app, sink), context_(context), renderer_(renderer) {}

    // From launch on, the picture keeps the launch window's proportions (content_area.h).
    void keepLaunchProportions() {
        const engine::Size size = windowSize();
        if (size.width > 0 && size.height > 0) events_.setContentAspect(size.width / size.height, size);
    }

    // Turns the window's events into engine events; false once the window is closed. An answered
    // dialog is acted on first.
    bool pollEvents() {
        MessageDialog& dialogs = windowDialogs();
        dialogs.poll();
        events_.setDialogOpen(dialogs.isOpen(), SDL_GetTicks());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (events_.handle(e)) {
                case WindowRequest::Quit:
                    return false;
                case WindowRequest::ToggleFullscreen:
                    toggleFullscreen();
                    break;
                case WindowRequest::Screenshot:
                    screenshotAsked_ = true;
                    break;
                case WindowRequest::ToggleFrameTimes:
                    frameTimes_.toggle();
                    break;
                case WindowRequest::None:
                    break;
            }
        }
        return true;
    }

    void noteFrameTime(double seconds) { frameTimes_.addFrame(seconds); }

    // Clears the whole window to black and draws the scene into the content area.
    void draw() {
        engine::Director& director = engine::Director::instance();
        const Viewport area = contentViewport();
        renderer_.setFramebufferSize(engine::Size(float(area.width), float(area.height)));
        renderer_.setDesignSize(director.winSize());
        renderer_.beginFrame({0, 0, 0, 1});
        const bool inset = area.x != 0 || area.y != 0;
        if (inset)
            renderer_.pushTarget(renderer_.defaultFramebuffer(), area.x, area.y, area.width, area.height,
                                 renderer_.designProjection());
        director.visitScene(renderer_);
        frameTimes_.draw(renderer_, director.winSize());
        renderer_.endFrame();
        if (inset) renderer_.popTarget();
        drewFrame_ = true;
    }

    // The window as shown (bars included), straight alpha, top row first.
    engine::Image readWindow() {
        const engine::Size pixels = context_.framebufferSize();
        renderer_.setFramebufferSize(pixels);
        engine::Image image;
        image.width = int(pixels.width);
        image.height = int(pixels.height);
        image.rgba = renderer_.readFrame();
        return image;
    }

    // F12: the window as it shows now, saved in the data folder as screenshot-N.png (the first
    // number free), with a line saying where.
    void saveAskedScreenshot() {
        if (!screenshotAsked_ || !drewFrame_) return;
        screenshotAsked_ = false;
        const std::string folder = engine::FileUtils::instance().writablePath();
        std::string path;
        for (int n = 1; n < 100000; ++n) {
            path = folder + "screenshot-" + std::to_string(n) + ".png";
            if (::access(path.c_str(), F_OK) != 0) break;
        }
        std::string error;
        if (!engine::FileUtils::instance().ensureWritablePath())
            std::fprintf(stderr, "game-desktop: no screenshot: the data folder %s cannot be made\n", folder.c_str());
        else if (engine::encodePngFile(path, readWindow(), error))
            std::fprintf(stderr, "game-desktop: screenshot saved as %s\n", path.c_str());
        else
            std::fprintf(stderr, "game-desktop: no screenshot: cannot write %s: %s\n", path.c_str(), error.c_str());
    }

    void present() {
        // After a swap the back buffer's content is undefined, so swapping without a new drawing
        // could show garbage. A frame in which the draw hook did not run therefore leaves the last
        // picture up.
        if (drewFrame_) context_.swapBuffers();
        drewFrame_ = false;
    }

    bool isBackground() const { return events_.isBackground(); }

    // The window's size when last seen out of fullscreen: the size to open at next time.
    engine::Size windowedSize() const {
        if (!isFullscreen()) {
            int w = 0, h = 0;
            SDL_GetWindowSize(context_.window(), &w, &h);
            if (w > 0 && h > 0) return engine::Size(float(w), float(h));
        }
        return windowedSize_;
    }

    // The picture's size when last seen out of fullscreen (the window without its bars): what
    // the next launch opens at, so that it lays the game out as this one did.
    engine::Size windowedPictureSize() const {
        return ContentArea::fit(windowedSize(), events_.contentAspect()).size();
    }

private:
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;  // framebuffer pixels, origin at the bottom-left
    };

    engine::Size windowSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(context_.window(), &w, &h);
        return engine::Size(float(w), float(h));
    }

    // The content area in framebuffer pixels (a high-density display has more of them than
    // window units).
    Viewport contentViewport() const {
        const engine::Size pixels = context_.framebufferSize();
        const engine::Size window = events_.windowSize();
        const ContentArea& area = events_.contentArea();
        if (area.width <= 0 || window.width <= 0 || window.height <= 0)
            return {0, 0, int(pixels.width), int(pixels.height)};
        const float sx = pixels.width / window.width, sy = pixels.height / window.height;
        Viewport v;
        v.x = int(std::lround(float(area.left) * sx));
        v.width = int(std::lround(float(area.width) * sx));
        v.height = int(std::lround(float(area.height) * sy));
        v.y = int(pixels.height) - int(std::lround(float(area.top) * sy)) - v.height;
        return v;
    }

    bool isFullscreen() const {
        return managedFullscreen_ || (SDL_GetWindowFlags(context_.window()) & SDL_WINDOW_FULLSCREEN) != 0;
    }

    // With a window manager, SDL asks it for fullscreen. Without one nobody would do it (while
    // SDL reported the screen's size as the window's), so the window itself is moved and sized
    // to cover its display, and put back the second time.
    void toggleFullscreen() {
        SDL_Window* window = context_.window();
        if (!isFullscreen()) {
            windowedSize_ = windowedSize();
            SDL_GetWindowPosition(window, &windowedX_, &windowedY_);
        }
        if (!hasWindowManager(window)) {
            if (managedFullscreen_) {
                SDL_SetWindowSize(window, int(windowedSize_.width), int(windowedSize_.height));
                SDL_SetWindowPosition(window, windowedX_, windowedY_);
                managedFullscreen_ = false;
                return;
            }
            SDL_Rect screen;
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) {
                engine::logWarning("desktop: cannot switch fullscreen: %s", SDL_GetError());
                return;
            }
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
            managedFullscreen_ = true;
            return;
        }
        if (SDL_SetWindowFullscreen(window, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            engine::logWarning("desktop: cannot switch fullscreen: %s", SDL_GetError());
    }

    WindowEvents events_;
    engine::WindowContext& context_;
    engine::Renderer& renderer_;
    FrameTimeOverlay frameTimes_;
    engine::Size windowedSize_;
    int windowedX_ = 0, windowedY_ = 0;
    bool managedFullscreen_ = false;  // covering the screen by itself, without a window manager
    bool screenshotAsked_ = false;
    bool drewFrame_ = false;
};

// Starts SDL's video; false, having said so, when there is no display to open a window on.
bool startVideo() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "game-desktop: no display to open a window on (%s).\n"
                     "Run the game headless instead: game-cli (see the README).\n",
                     SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; unless such a driver was
    // asked for by name, there is no window to show and the headless host is the right tool.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool drawsNowhere = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (drawsNowhere && !(asked && SDL_strcmp(asked, driver) == 0)) {
        std::fprintf(stderr,
                     "game-desktop: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Run the game headless instead: game-cli (see the README), or use xvfb-run.\n");
        SDL_Quit();
        return false;
    }
    return true;
}

// The game's window with its drawing context; null, having said why, when it cannot be opened.
std::unique_ptr<engine::WindowContext> openWindow(engine::Application& application, const Options& options,
                                                  std::string& error) {
    engine::ContextAttributes a = application.contextAttributes();
    engine::SurfaceFormat format{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil};
    int w = int(options.windowSize.width), h = int(options.windowSize.height);
    auto context = engine::WindowContext::create("Prince Care", w, h, format, options.vsync, error);
    if (!context) {
        std::fprintf(stderr,
                     "game-desktop: %s.\n"
                     "Without a display, run the game headless instead: game-cli (see the README).\n",
                     error.c_str());
        return nullptr;
    }
    // The window can be resized and made fullscreen; the game keeps its design resolution
    // stretched over whatever size the window has.
    SDL_SetWindowResizable(context->window(), SDL_TRUE);
    SDL_SetWindowMinimumSize(context->window(), 320, 240);
    return context;
}

// Launches the game in a view of the window's size, on the recording's harness when the session
// is recorded; false when it does not start.
bool launchGame(engine::Application& application, engine::WindowContext& context, RecordedSession* recording,
                uint32_t seed) {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(context.window(), &windowW, &windowH);
    const engine::Size windowSize{float(windowW), float(windowH)};
    if (recording) return recording->launch(windowSize, seed);
    engine::Director::instance().setView(engine::View::create("SampleProject", windowSize));
    return application.launch();
}

// Plays frames until the window closes or the frame limit is reached, saving the last frame when
// asked to; false, having said so, when that screenshot cannot be written.
bool playFrames(Window& window, engine::WindowContext& context, RecordedSession* recording, const Options& options,
                std::string& error) {
    engine::Director& director = engine::Director::instance();
    bool written = true;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (int frame = 0; options.frameLimit <= 0 || frame < options.frameLimit; ++frame) {
        if (!window.pollEvents()) break;
        Clock::time_point now = Clock::now();
        float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, 0.1f);
        window.noteFrameTime(std::chrono::duration<double>(now - last).count());
        last = now;
        if (recording) recording->frame();
        else director.mainLoop(dt);
        window.saveAskedScreenshot();
        bool lastFrame = options.frameLimit > 0 && frame + 1 == options.frameLimit;
        if (lastFrame && !options.screenshotPath.empty()) {
            if (!engine::encodePngFile(options.screenshotPath, window.readWindow(), error)) {
                std::fprintf(stderr, "game-desktop: cannot write %s: %s\n", options.screenshotPath.c_str(),
                             error.c_str());
                written = false;
            }
        }
        window.present();
        // Without vsync (or while in the background, when nothing is drawn) sleep for the
        // rest of the frame interval.
        if (!context.vsync() || window.isBackground()) {
            auto interval = std::chrono::duration<double>(director.animationInterval());
            auto spent = Clock::now() - now;
            if (spent < interval) std::this_thread::sleep_for(interval - spent);
        }
    }
    return written;
}

// Completes the recording and remembers the picture's size for the next launch; false, having
// said so, when the recording is incomplete.
bool finishSession(Window& window, RecordedSession* recording, const Options& options, std::string& error) {
    bool recorded = true;
    if (recording) {
        if (recording->finish(error)) {
            std::fprintf(stderr, "game-desktop: session recorded in %s\n", options.recordPath.c_str());
        } else {
            std::fprintf(stderr, "game-desktop: the recording is incomplete: %s\n", error.c_str());
            recorded = false;
        }
    }
    if (!options.windowSizeFile.empty() && !saveWindowSize(options.windowSizeFile, window.windowedPictureSize(), error))
        std::fprintf(stderr, "game-desktop: the window size is not remembered: %s\n", error.c_str());
    return recorded;
}

}  // namespace

int run(engine::Application& application, const Options& options) {
    if (!startVideo()) return 1;
    if (options.whileTheWindowOpens) options.whileTheWindowOpens();
    std::string error;
    auto context = openWindow(application, options, error);
    if (!context) {
        SDL_Quit();
        return 1;
    }
    int rc = 0;
    std::unique_ptr<RecordedSession> recording;
    if (!options.recordPath.empty()) {
        recording = RecordedSession::open(application, options.recordPath, options.dumpPath, error);
        if (!recording) {
            std::fprintf(stderr, "game-desktop: cannot record: %s\n", error.c_str());
            context.reset();
            SDL_Quit();
            return 1;
        }
    }
    {
        engine::Renderer renderer(context->framebufferSize());
        Window window(application, *context, renderer, recording ? &recording->sink() : nullptr);
        engine::Director& director = engine::Director::instance();
        if (!launchGame(application, *context, recording.get(), options.seed)) {
            std::fprintf(stderr, "game-desktop: the application did not start\n");
            rc = 1;
        } else {
            window.keepLaunchProportions();
            director.setDrawHook([&window] { window.draw(); });
            if (!playFrames(window, *context, recording.get(), options, error)) rc = 1;
            director.setDrawHook(nullptr);
            if (!finishSession(window, recording.get(), options, error)) rc = 1;
        }
        // A dialog still open goes with the window.
        windowDialogs().close();
        recording.reset();
        director.reset();
    }
    context.reset();
    // The sound device stays open until the process ends, when the audio engine lets it go
    // without waiting on its thread.
    engine::quitSdlLeavingSoundOpen();
    return rc;
}

}  // namespace desktop
