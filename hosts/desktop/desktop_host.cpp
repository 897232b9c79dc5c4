/*
 * Opens the window, launches the application in it and runs the frame loop until the window closes
 * or the frame limit is reached. Each round polls dialogs and events, advances the game through
 * the director or the recording, and then presents. Drawing is separate from presenting: the
 * director calls back into Window::draw() through its draw hook, and present() swaps only when
 * that happened. Setup and teardown mirror each other, with the GL context outliving the renderer
 * and SDL shut down last.
 */
#include "hosts/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/base/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_io.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "hosts/desktop/message_dialog.h"
#include "hosts/desktop/recorded_session.h"
#include "hosts/desktop/window_events.h"
#include "hosts/desktop/window_settings.h"

namespace desktop {
namespace {

// Joins the SDL window, its events and the renderer for the frame loop. It holds the context and
// renderer by reference, so both must outlive it.
class Window {
public:
    Window(engine::Application& app, engine::WindowContext& context, engine::Renderer& renderer, InputSink* sink)
        : events_(app, sink), context_(context), renderer_(renderer) {}

    // Turns the window's events into engine events; false once the window is closed. An answered
    // dialog is acted on first.
    bool pollEvents() {
        MessageDialog& dialogs = windowDialogs();
        dialogs.poll();
        // Asked after poll(), which may just have finished a box, so the events below are handled
        // with the current state. Polling before the queue is drained also means that a quit event
        // pushed by an answer is met in this same call.
        events_.setDialogOpen(dialogs.isOpen(), SDL_GetTicks());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (events_.handle(e)) {
                case WindowRequest::Quit:
                    return false;
                case WindowRequest::ToggleFullscreen:
                    toggleFullscreen();
                    break;
                case WindowRequest::None:
                    break;
            }
        }
        return true;
    }

    void draw() {
        engine::Director& director = engine::Director::instance();
        // Both sizes are set anew for each frame, since the framebuffer changes when the window is
        // resized or switches to fullscreen.
        renderer_.setFramebufferSize(context_.framebufferSize());
        renderer_.setDesignSize(director.winSize());
        renderer_.beginFrame({0, 0, 0, 1});
        director.visitScene(renderer_);
        renderer_.endFrame();
        drewFrame_ = true;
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

private:
    bool isFullscreen() const { return (SDL_GetWindowFlags(context_.window()) & SDL_WINDOW_FULLSCREEN) != 0; }

    void toggleFullscreen() {
        // Must come before the switch: once the window is fullscreen, SDL reports the fullscreen
        // size and the earlier one could no longer be asked for.
        if (!isFullscreen()) windowedSize_ = windowedSize();
        // The desktop variant of fullscreen keeps the display's video mode and stretches the
        // window over it; 0 goes back to a normal window.
        if (SDL_SetWindowFullscreen(context_.window(), isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            engine::logWarning("desktop: cannot switch fullscreen: %s", SDL_GetError());
    }

    WindowEvents events_;
    engine::WindowContext& context_;
    engine::Renderer& renderer_;
    engine::Size windowedSize_;
    bool drewFrame_ = false;
};

}  // namespace

int run(engine::Application& application, const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr,
                     "game-desktop: no display to open a window on (%s).\n"
                     "Run the game headless instead: game-cli (see the README).\n",
                     SDL_GetError());
        return 1;
    }
    // Without a display SDL falls back to drivers that draw nowhere; unless such a driver was
    // asked for by name, there is no window to show and the headless host is the right tool.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool drawsNowhere = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // An "offscreen" driver chosen by SDL itself stops here, while the same driver with
    // SDL_VIDEODRIVER=offscreen set goes on, which allows runs without a display on purpose.
    if (drawsNowhere && !(asked && SDL_strcmp(asked, driver) == 0)) {
        std::fprintf(stderr,
                     "game-desktop: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Run the game headless instead: game-cli (see the README), or use xvfb-run.\n");
        SDL_Quit();
        return 1;
    }
    engine::ContextAttributes a = application.contextAttributes();
    engine::SurfaceFormat format{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil};
    std::string error;
    int w = int(options.windowSize.width), h = int(options.windowSize.height);
    auto context = engine::WindowContext::create("Prince Care", w, h, format, options.vsync, error);
    if (!context) {
        std::fprintf(stderr,
                     "game-desktop: %s.\n"
                     "Without a display, run the game headless instead: game-cli (see the README).\n",
                     error.c_str());
        SDL_Quit();
        return 1;
    }
    // The window can be resized and made fullscreen; the game keeps its design resolution
    // stretched over whatever size the window has.
    SDL_SetWindowResizable(context->window(), SDL_TRUE);
    SDL_SetWindowMinimumSize(context->window(), 320, 240);
    int rc = 0;
    std::unique_ptr<RecordedSession> recording;
    if (!options.recordPath.empty()) {
        // Opened before the application is launched, so a recording that cannot be started ends
        // the run before any game code has been played.
        recording = RecordedSession::open(application, options.recordPath, options.dumpPath, error);
        if (!recording) {
            std::fprintf(stderr, "game-desktop: cannot record: %s\n", error.c_str());
            context.reset();
            SDL_Quit();
            return 1;
        }
    }
    {
        // The renderer and window live in this inner block so that they are destroyed before
        // context.reset() below takes the GL context away.
        engine::Renderer renderer(context->framebufferSize());
        Window window(application, *context, renderer, recording ? &recording->sink() : nullptr);
        engine::Director& director = engine::Director::instance();
        int windowW = 0, windowH = 0;
        // The size is read back from SDL because the window manager may have given the window
        // another size than the one asked for.
        SDL_GetWindowSize(context->window(), &windowW, &windowH);
        const engine::Size windowSize{float(windowW), float(windowH)};
        bool launched;
        if (recording) {
            launched = recording->launch(windowSize, options.seed);
        } else {
            // The view has to be in place before launch(): DemoApplication, for one, makes its own
            // when it finds none.
            director.setView(engine::View::create("SampleProject", windowSize));
            launched = application.launch();
        }
        if (!launched) {
            std::fprintf(stderr, "game-desktop: the application did not start\n");
            rc = 1;
        } else {
            // The hook refers to the local `window`, so it is removed after the loop, before that
            // object goes out of scope.
            director.setDrawHook([&window] { window.draw(); });
            using Clock = std::chrono::steady_clock;
            Clock::time_point last = Clock::now();
            // A limit of 0 or less means no limit; the loop then ends only when pollEvents()
            // reports the window closed.
            for (int frame = 0; options.frameLimit <= 0 || frame < options.frameLimit; ++frame) {
                if (!window.pollEvents()) break;
                Clock::time_point now = Clock::now();
                // A long stall is cut short: after 2 seconds without a frame the game moves on by
                // 0.1 seconds instead of leaping ahead. The first frame gets a step close to 0, as
                // `last` was set just before the loop.
                float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, 0.1f);
                last = now;
                // The measured `dt` is not passed on here: a recorded frame has a fixed length, so
                // that a replay can take the same steps.
                if (recording) recording->frame();
                else director.mainLoop(dt);
                bool lastFrame = options.frameLimit > 0 && frame + 1 == options.frameLimit;
                // The picture is read before present(), while the frame just drawn is still in the
                // back buffer. A failed write sets the exit code but lets the run finish normally.
                if (lastFrame && !options.screenshotPath.empty()) {
                    engine::Image image;
                    engine::Size size = context->framebufferSize();
                    image.width = int(size.width);
                    image.height = int(size.height);
                    image.rgba = renderer.readFrame();
                    if (!engine::encodePngFile(options.screenshotPath, image, error)) {
                        std::fprintf(stderr, "game-desktop: cannot write %s: %s\n", options.screenshotPath.c_str(),
                                     error.c_str());
                        rc = 1;
                    }
                }
                window.present();
                // Without vsync (or while in the background, when nothing is drawn) sleep for the
                // rest of the frame interval.
                if (!context->vsync() || window.isBackground()) {
                    // `now` was taken after the events were polled, so `spent` covers the game
                    // step, the drawing and the swap. With an interval of 1/60 s and 5 ms spent,
                    // the sleep is about 11.7 ms; a frame that overran does not sleep at all.
                    auto interval = std::chrono::duration<double>(director.animationInterval());
                    auto spent = Clock::now() - now;
                    if (spent < interval) std::this_thread::sleep_for(interval - spent);
                }
            }
            director.setDrawHook(nullptr);
            if (recording) {
                // Finished while the director still holds the game's state, which is reset further
                // down. An incomplete recording makes the exit code 1, unlike a window size that
                // could not be saved, which is only reported.
                if (recording->finish(error)) {
                    std::fprintf(stderr, "game-desktop: session recorded in %s\n", options.recordPath.c_str());
                } else {
                    std::fprintf(stderr, "game-desktop: the recording is incomplete: %s\n", error.c_str());
                    rc = 1;
                }
            }
            if (!options.windowSizeFile.empty() &&
                !saveWindowSize(options.windowSizeFile, window.windowedSize(), error))
                std::fprintf(stderr, "game-desktop: the window size is not remembered: %s\n", error.c_str());
        }
        // A dialog still open goes with the window.
        windowDialogs().close();
        // The recording is released before the director is reset, and both while the window and
        // its context still exist.
        recording.reset();
        director.reset();
    }
    // The context goes before SDL_Quit(), which shuts down the video subsystem it depends on; the
    // early returns above keep the same order.
    context.reset();
    SDL_Quit();
    return rc;
}

}  // namespace desktop
