#include "hosts/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_io.h"
#include "engine/render/renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"

namespace desktop {
namespace {

using engine::TouchPhase;
using engine::Vec2;

class Window {
public:
    Window(engine::Application& app, engine::WindowContext& context, engine::Renderer& renderer)
        : app_(app), context_(context), renderer_(renderer) {}

    // Turns the window's events into engine events; false once the window is closed.
    bool pollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    return false;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        touch(TouchPhase::Began, 0, {float(e.button.x), float(e.button.y)});
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                        touch(TouchPhase::Moved, 0, {float(e.motion.x), float(e.motion.y)});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        touch(TouchPhase::Ended, 0, {float(e.button.x), float(e.button.y)});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(SDL_GetWindowFromID(e.tfinger.windowID) ? SDL_GetWindowFromID(e.tfinger.windowID)
                                                                             : context_.window(),
                                      &w, &h);
                    TouchPhase phase = e.type == SDL_FINGERDOWN     ? TouchPhase::Began
                                       : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                    : TouchPhase::Ended;
                    // Finger ids are 64-bit; the dispatcher follows one touch at a time anyway.
                    touch(phase, 1 + int(e.tfinger.fingerId & 0x3FFFFFFF), {e.tfinger.x * w, e.tfinger.y * h});
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                        if (e.type == SDL_KEYDOWN && e.key.repeat) break;
                        engine::EventDispatcher::shared().postKey(engine::KeyCode::Back, e.type == SDL_KEYDOWN);
                    }
                    break;
                case SDL_WINDOWEVENT:
                    windowEvent(e.window);
                    break;
                default:
                    break;
            }
        }
        return true;
    }

    void draw() {
        engine::Director& director = engine::Director::instance();
        renderer_.setFramebufferSize(context_.framebufferSize());
        renderer_.setDesignSize(director.winSize());
        renderer_.beginFrame({0, 0, 0, 1});
        director.visitScene(renderer_);
        renderer_.endFrame();
        drewFrame_ = true;
    }

    void present() {
        if (drewFrame_) context_.swapBuffers();
        drewFrame_ = false;
    }

    bool isBackground() const { return background_; }

private:
    void touch(TouchPhase phase, int id, Vec2 viewPoint) {
        engine::View* view = engine::Director::instance().view();
        if (!view) return;
        engine::EventDispatcher::shared().postTouch(phase, id, view->convertViewToDesign(viewPoint), viewPoint);
    }

    void windowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                if (!background_) {
                    background_ = true;
                    app_.enterBackground();
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (background_) {
                    background_ = false;
                    app_.enterForeground();
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (engine::View* view = engine::Director::instance().view())
                    view->setFrameSize(engine::Size(float(e.data1), float(e.data2)));
                break;
            default:
                break;
        }
    }

    engine::Application& app_;
    engine::WindowContext& context_;
    engine::Renderer& renderer_;
    bool background_ = false;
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
    int rc = 0;
    {
        engine::Renderer renderer(context->framebufferSize());
        Window window(application, *context, renderer);
        engine::Director& director = engine::Director::instance();
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(context->window(), &windowW, &windowH);
        director.setView(engine::View::create("SampleProject", engine::Size(float(windowW), float(windowH))));
        if (!application.launch()) {
            std::fprintf(stderr, "game-desktop: the application did not start\n");
            rc = 1;
        } else {
            director.setDrawHook([&window] { window.draw(); });
            using Clock = std::chrono::steady_clock;
            Clock::time_point last = Clock::now();
            for (int frame = 0; options.frameLimit <= 0 || frame < options.frameLimit; ++frame) {
                if (!window.pollEvents()) break;
                Clock::time_point now = Clock::now();
                float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, 0.1f);
                last = now;
                director.mainLoop(dt);
                bool lastFrame = options.frameLimit > 0 && frame + 1 == options.frameLimit;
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
                    auto interval = std::chrono::duration<double>(director.animationInterval());
                    auto spent = Clock::now() - now;
                    if (spent < interval) std::this_thread::sleep_for(interval - spent);
                }
            }
            director.setDrawHook(nullptr);
        }
        director.reset();
    }
    context.reset();
    SDL_Quit();
    return rc;
}

}  // namespace desktop
