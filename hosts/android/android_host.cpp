#include "hosts/android/android_host.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "game/app/game_application.h"
#include "game/app/scenes.h"

namespace android_host {
namespace {

constexpr float kLongestFrameStep = 0.1f;

// The class name of the scene the player sees.
std::string runningSceneName() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? game::sceneClassName(scene) : "none";
}

// The running scene's counters and flags that are single numbers, as " name=value" words
// ("Selected_Tool=1"), so that the activity's tests can follow a task.
std::string runningSceneMembers() {
    std::string words;
    const nlohmann::json members = game::sceneMembers(engine::Director::instance().runningScene());
    for (const auto& [name, value] : members.items()) {
        if (value.is_number_integer() || value.is_boolean()) words += " " + name + "=" + value.dump();
    }
    return words;
}

}  // namespace

AndroidHost& AndroidHost::instance() {
    // Destroyed when the process exits normally, after the engine's director: what it still
    // holds then is released without a GL context (GL calls without one do nothing) and without
    // calling Java.
    static AndroidHost host;
    return host;
}

AndroidHost::AndroidHost() = default;
AndroidHost::~AndroidHost() = default;

void AndroidHost::setAssetFolder(const std::string& folder) {
    engine::FileUtils::instance().setAssetRoot(folder);
}

void AndroidHost::setPackReader(std::shared_ptr<engine::PackReader> reader) {
    if (!reader) {
        engine::logError("android: no asset pack given; the game's files will be missing");
        return;
    }
    engine::FileUtils::instance().setPackReader(std::move(reader));
}

void AndroidHost::surfaceCreated() {
    ++contextsCreated_;
    // The activity asks the view to keep its GL context across pauses; a second context means
    // the system dropped it anyway, and every GL object of the game went with it.
    if (contextsCreated_ > 1 && renderer_) {
        engine::logInfo("android: a new GL context; the game's graphics are made again");
        engine::Director::instance().reloadGraphics();
    }
}

void AndroidHost::surfaceChanged(int width, int height, const std::string& writableDirectory) {
    if (width <= 0 || height <= 0) {
        engine::logWarning("android: surface of %d x %d ignored", width, height);
        return;
    }
    surfaceSize_ = engine::Size(float(width), float(height));
    engine::Director& director = engine::Director::instance();
    if (application_) {
        // The surface came back (after a pause or a rotation): the same game goes on.
        if (renderer_) renderer_->setFramebufferSize(surfaceSize_);
        if (engine::View* view = director.view()) view->setFrameSize(surfaceSize_);
        return;
    }
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!writableDirectory.empty()) files.setWritablePath(writableDirectory);
    renderer_ = std::make_unique<engine::Renderer>(surfaceSize_);
    director.setView(engine::View::create(game::GameApplication::kViewName, surfaceSize_));
    application_ = std::make_unique<game::GameApplication>();
    ++launches_;
    launchSucceeded_ = application_->launch();
    if (!launchSucceeded_) {
        engine::logError("android: the game did not start");
        return;
    }
    director.setDrawHook([this] { draw(); });
    hasLastFrame_ = false;
    applySoundStream();
}

void AndroidHost::drawFrame() {
    if (!launched()) return;
    auto now = std::chrono::steady_clock::now();
    float step = hasLastFrame_ ? std::chrono::duration<float>(now - lastFrame_).count() : 0.f;
    lastFrame_ = now;
    hasLastFrame_ = true;
    engine::Director::instance().mainLoop(std::clamp(step, 0.f, kLongestFrameStep));
}

void AndroidHost::draw() {
    engine::Director& director = engine::Director::instance();
    renderer_->setFramebufferSize(surfaceSize_);
    renderer_->setDesignSize(director.winSize());
    renderer_->beginFrame({0, 0, 0, 1});
    director.visitScene(*renderer_);
    renderer_->endFrame();
    ++framesDrawn_;
}

void AndroidHost::touch(engine::TouchPhase phase, int pointerId, float viewX, float viewY) {
    if (!launched()) return;
    engine::View* view = engine::Director::instance().view();
    if (!view) return;
    engine::Vec2 viewPoint{viewX, viewY};
    engine::EventDispatcher::shared().postTouch(phase, pointerId, view->convertViewToDesign(viewPoint), viewPoint);
}

void AndroidHost::keyReleased(int androidKeyCode) {
    if (!launched() || androidKeyCode != kAndroidKeyBack) return;
    // The activity reports the release only; the game's listeners see a whole press.
    engine::EventDispatcher::shared().postKey(engine::KeyCode::Back, true);
    engine::EventDispatcher::shared().postKey(engine::KeyCode::Back, false);
}

void AndroidHost::enterBackground() {
    if (!launched() || background_) return;
    background_ = true;
    application_->enterBackground();
    applySoundStream();
    // The context may go while the app is away: what only it holds is copied out now.
    engine::Director::instance().preserveGraphics();
}

void AndroidHost::enterForeground() {
    if (!launched() || !background_) return;
    background_ = false;
    hasLastFrame_ = false;  // the time spent in the background is not a frame step
    application_->enterForeground();
    applySoundStream();
}

void AndroidHost::audioFocusChanged(bool hasFocus) {
    audioFocusLost_ = !hasFocus;
    if (launched()) applySoundStream();
}

void AndroidHost::applySoundStream() {
    engine::AudioEngine::instance().setStreamPaused(background_ || audioFocusLost_);
}

std::string AndroidHost::describeState() const {
    std::string music = "none";
    if (launched()) {
        engine::MusicState state = engine::AudioEngine::instance().state().music;
        if (state.playing) music = state.paused ? "paused" : "playing";
    }
    const char* sound = engine::AudioEngine::instance().streamPaused() ? "paused" : "running";
    char text[256];
    std::snprintf(text, sizeof text, "launches=%d scene=%s music=%s sound=%s frames=%d background=%d", launches_,
                  runningSceneName().c_str(), music.c_str(), sound, framesDrawn_, background_ ? 1 : 0);
    return text + runningSceneMembers();
}

}  // namespace android_host
