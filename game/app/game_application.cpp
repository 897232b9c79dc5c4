#include "game/app/game_application.h"

#include <atomic>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/temporary_files.h"
#include "engine/render/main_thread_tasks.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game/app/globals.h"
#include "game/app/host_bridge.h"
#include "game/app/scenes.h"
#include "game/kit/setting_panel.h"
#include "game/menus/splash_screen.h"

namespace game {
namespace {

std::string& startScene() {
    static std::string name;
    return name;
}

// The launch's store write waits for the second frame, so that the first frame is not held by
// writing and syncing a file; an application that ends sooner writes it as it goes.
std::atomic<bool> firstFlushPending{false};
uint64_t launchFrame = 0;  // the director's frame count at launch

// Launch step 4: the writable directory first, then the packaged assets.
void useGameSearchPaths() {
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setSearchPaths({files.writablePath()});
}

// The scene the launch runs first.
std::string firstSceneName() { return startScene().empty() ? SplashScreen::kClassName : startScene(); }

void flushStoreNow() {
    if (!firstFlushPending.exchange(false)) return;
    if (!engine::KeyValueStore::shared().flush()) engine::logError("could not write the key-value store");
}

// Run at the start of a frame and of its drawing (MainThreadTasks): once the first frame has been
// drawn and the second has begun, the flush.
void flushStoreAfterTheFirstFrame() {
    if (!firstFlushPending) return;
    if (engine::Director::instance().totalFrames() < launchFrame + 2) {
        engine::MainThreadTasks::post(flushStoreAfterTheFirstFrame);
        return;
    }
    flushStoreNow();
}

}  // namespace

ScreenClass classifyScreen(float width, float height) {
    ScreenClass result;
    // The ratio is taken in single precision on purpose: 1000 x 700 then gives 0.69999999 and
    // counts as wide.
    float ratio = width > height ? height / width : width / height;
    result.wide = !(static_cast<double>(ratio) > 0.7);
    result.edgeOffset = result.wide ? 167 : 0;
    result.design.width = width < height ? 768.f : 1024.f;
    result.design.height = width > height ? 768.f : 1024.f;
    return result;
}

GameApplication::GameApplication() { setAppLinks(this); }

GameApplication::~GameApplication() {
    flushStoreNow();
    if (appLinks() == this) setAppLinks(nullptr);
}

engine::ContextAttributes GameApplication::contextAttributes() {
    return engine::ContextAttributes{8, 8, 8, 8, 24, 8};
}

bool GameApplication::launch() {
    engine::Director& director = engine::Director::instance();

    // 1. The drawing view: the host normally made it with the window's frame.
    engine::View* view = director.view();
    if (!view) {
        view = engine::View::create(kViewName, engine::Size(1024, 768));
        director.setView(view);
    }
    // 2-3. No statistics overlay; 60 frames a second.
    view->setFrameStatisticsShown(false);
    director.setAnimationInterval(1.0 / 60.0);

    // 4. The writable directory first, then the packaged assets.
    engine::FileUtils& files = engine::FileUtils::instance();
    useGameSearchPaths();

    // Temporaries of the game's own files that a write killed half-way left behind.
    for (const char* name : {engine::KeyValueStore::kDefaultFileName, Setting_panel::kScreenshotFile})
        engine::removeLeftoverTemporaries(files.writablePath() + name);

    // 5. A value for the host's own use.
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setFloat("AdScaleRatio", 1.0f);
    firstFlushPending = true;
    launchFrame = director.totalFrames();
    engine::MainThreadTasks::post(flushStoreAfterTheFirstFrame);

    // 6-7. Wide-screen flag, edge offset and design resolution from the screen size.
    engine::Size frame = view->frameSize();
    ScreenClass screen = classifyScreen(frame.width, frame.height);
    isIphone5 = screen.wide;
    if (isIphone5) iphonPos = screen.edgeOffset;
    view->setDesignResolutionSize(screen.design.width, screen.design.height, engine::ResolutionPolicy::ExactFit);

    // 8. Background music; the effects volume stays at the audio engine's default.
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.playBackgroundMusic(kBackgroundMusic, true);
    audio.setBackgroundMusicVolume(kMusicVolumeOn);

    // 9. The splash screen (or the scene a developer asked for).
    engine::Scene* first = startScene().empty() ? nullptr : game::createSceneNamed(startScene());
    director.runWithScene(first ? first : SplashScreen::createScene());
    return true;
}

void GameApplication::setStartScene(const std::string& className) { startScene() = className; }

size_t GameApplication::decodeFirstSceneAhead() {
    useGameSearchPaths();
    // A start scene the game does not know has no pictures: the splash that the launch builds
    // instead then decodes its own.
    return engine::TextureCache::shared().decodeAhead(game::picturesOfScene(firstSceneName()));
}

GameApplication* GameApplication::instance() {
    return dynamic_cast<GameApplication*>(engine::Application::instance());
}

void GameApplication::ExitPopUp() {
    if (hostBridge().showExitDialog()) engine::logInfo("ExitPopUp");
}

void GameApplication::ShowShareDailog() {
    if (hostBridge().showShareDialog()) engine::logInfo("ShowShareDailog");
}

void GameApplication::MoreApps() {
    if (hostBridge().moreApps()) engine::logInfo("MoreApps");
}

engine::Scene* GameApplication::createSceneNamed(const std::string& className) {
    return game::createSceneNamed(className);
}

std::vector<std::string> GameApplication::picturesOfScene(const std::string& className) {
    return game::picturesOfScene(className);
}

std::vector<SkeletonFiles> GameApplication::skeletonsOfScene(const std::string& className) {
    return game::skeletonsOfScene(className);
}

std::string GameApplication::sceneAfter(const std::string& className) { return game::sceneAfter(className); }

void GameApplication::enterBackground() {
    engine::Director::instance().stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
    engine::AudioEngine::instance().pauseAllEffects();
}

void GameApplication::enterForeground() {
    engine::Director::instance().startAnimation();
    engine::AudioEngine::instance().resumeBackgroundMusic();
    engine::AudioEngine::instance().resumeAllEffects();
}

}  // namespace game
