/*
 * Builds the game inside a browser page and then steps it from the browser's animation frames.
 * launch makes the application, context, renderer, view and test interface, each needing the ones
 * before it, and sets launched_ only once the game has started. From then on animationFrame turns
 * page time into steps for the director, while draw renders the director's scene at the current
 * canvas size. Holding the loop and going to the background both stop the stepping without ending
 * the loop.
 */
#include "hosts/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/key_code.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game/app/game_application.h"
#include "hosts/web/game_api.h"
#include "hosts/web/web_page.h"
#include "hosts/web/webgl_canvas.h"

namespace web_host {
namespace {

// A frame step never jumps the game further than this, however long the page was away.
constexpr float kLongestFrameStep = 0.1f;

// The browser's callback carries no object, so it goes through the singleton; returning EM_FALSE
// would end the loop for good.
EM_BOOL onAnimationFrame(double timeMs, void*) { return WebHost::instance().animationFrame(timeMs) ? EM_TRUE : EM_FALSE; }

}  // namespace

WebHost& WebHost::instance() {
    // Never destroyed: the page lives until it is closed, and nothing runs after that.
    static WebHost* host = new WebHost;
    return *host;
}

// Defined here rather than in the header because the unique_ptr members need the complete types
// they delete.
WebHost::WebHost() = default;
WebHost::~WebHost() = default;

bool WebHost::launch(int width, int height, const std::string& query) {
    if (application_) {
        launchError_ = "the game was launched already";
        return false;
    }
    // Refused before application_ is made, so the page can call launch again with a real size.
    if (width <= 0 || height <= 0) {
        launchError_ = "the canvas has no size";
        return false;
    }
    // Made before the context because it names the surface attributes; once it is set, another
    // launch is refused.
    application_ = std::make_unique<game::GameApplication>();
    if (!createWebGLContext(application_->contextAttributes(),
                            [] { engine::Director::instance().reloadGraphics(); }, launchError_)) {
        engine::logError("web: %s", launchError_.c_str());
        return false;
    }
    canvasSize_ = engine::Size(float(width), float(height));
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetRoot(kPackFolder);
    files.setWritablePath(kStoreFolder);
    renderer_ = std::make_unique<engine::Renderer>(canvasSize_);
    engine::Director& director = engine::Director::instance();
    director.setView(engine::View::create(game::GameApplication::kViewName, canvasSize_));
    gameApi_ = std::make_unique<web::GameApi>(*application_, web::PageHost{
                                                                 [this] { draw(); },
                                                                 [this](bool held) { setFramesHeld(held); },
                                                                 [this] { return canvasSize_; },
                                                             });
    std::string optionError;
    // A bad option is only logged; the launch goes on.
    if (!gameApi_->applyArguments(web::argumentsFromQuery(query), optionError))
        engine::logWarning("web: the address's options: %s", optionError.c_str());
    gameApi_->beforeLaunch();
    if (!application_->launch()) {
        launchError_ = "the game did not start";
        engine::logError("web: %s", launchError_.c_str());
        return false;
    }
    launched_ = true;
    director.setDrawHook([this] { draw(); });
    hasLastFrame_ = false;
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    return true;
}

// Timestamps 1000 and 1016 give a step of 0.016 s; a gap of 5 s is cut to 0.1 s, and a clock
// running backwards gives 0. The first frame after a launch, hold or return steps 0 because there
// is no earlier time to measure from.
bool WebHost::animationFrame(double timeMs) {
    if (!launched_) return false;
    if (framesHeld_ || background_) {
        // Still returns true, so the loop keeps ticking and can resume without being registered
        // again.
        hasLastFrame_ = false;
        return true;
    }
    float step = hasLastFrame_ ? float((timeMs - lastFrameMs_) / 1000.0) : 0.f;
    lastFrameMs_ = timeMs;
    hasLastFrame_ = true;
    engine::Director::instance().mainLoop(std::clamp(step, 0.f, kLongestFrameStep));
    return true;
}

// Does not look at framesHeld_, so whoever holds the loop can still draw. Both sizes are set on
// each call, so a resize shows in the next picture.
void WebHost::draw() {
    if (!renderer_) return;
    engine::Director& director = engine::Director::instance();
    renderer_->setFramebufferSize(canvasSize_);
    renderer_->setDesignSize(director.winSize());
    renderer_->beginFrame({0, 0, 0, 1});
    director.visitScene(*renderer_);
    renderer_->endFrame();
    if (++framesDrawn_ == 1) notifyFirstFrameDrawn();
}

// An empty size is ignored and the last good one stays. Renderer and view must change together,
// since touch maps its points through the view.
void WebHost::resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    canvasSize_ = engine::Size(float(width), float(height));
    if (!launched_) return;
    if (renderer_) renderer_->setFramebufferSize(canvasSize_);
    if (engine::View* view = engine::Director::instance().view()) view->setFrameSize(canvasSize_);
}

void WebHost::touch(engine::TouchPhase phase, float x, float y) {
    if (!launched_) return;
    engine::View* view = engine::Director::instance().view();
    if (!view) return;
    engine::Vec2 viewPoint{x, y};
    // The game follows one touch, as on a device; the page sends only its first pointer.
    engine::EventDispatcher::shared().postTouch(phase, 0, view->convertViewToDesign(viewPoint), viewPoint);
}

void WebHost::back() {
    if (!launched_) return;
    // Press and release are posted as a pair so the key is not left down.
    engine::EventDispatcher::shared().postKey(engine::KeyCode::Back, true);
    engine::EventDispatcher::shared().postKey(engine::KeyCode::Back, false);
}

void WebHost::enterBackground() {
    // A repeated notice is dropped, so the application sees background and foreground strictly in
    // turn.
    if (!launched_ || background_) return;
    background_ = true;
    application_->enterBackground();
    // The browser may drop the context of a hidden page: what only it holds is copied out now.
    engine::Director::instance().preserveGraphics();
}

void WebHost::enterForeground() {
    if (!launched_ || !background_) return;
    background_ = false;
    hasLastFrame_ = false;  // the time spent away is not a frame step
    application_->enterForeground();
}

// Works before the launch too: launch leaves framesHeld_ alone, so an earlier hold covers the
// first frame.
void WebHost::setFramesHeld(bool held) {
    framesHeld_ = held;
    hasLastFrame_ = false;
}

}  // namespace web_host
