#include "game/menus/splash_screen.h"

#include <cstdint>

#include "engine/base/log.h"
#include "engine/render/main_thread_tasks.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "game/kit/design_space.h"
#include "game/kit/navigation.h"

namespace game {
namespace {

// Run with the main thread's tasks (at the start of a frame and of its drawing): once the frame
// after the one the splash was built for has begun, the first frame showing it has been drawn and
// shown, and the title's pictures start decoding ahead. Started while the splash is built, their
// decode would compete for the processor with the first frame's own work (the splash's upload and
// drawing); the splash lasts 1.5 s, lead enough for the title either way.
void expectTitleOnceShown(std::weak_ptr<int> splash, uint64_t builtAtFrame) {
    if (splash.expired()) return;
    if (engine::Director::instance().totalFrames() < builtAtFrame + 2) {
        engine::MainThreadTasks::post([splash, builtAtFrame] { expectTitleOnceShown(splash, builtAtFrame); });
        return;
    }
    if (AppLinks* links = appLinks()) expectScene(links->sceneAfter(SplashScreen::kClassName));
}

}  // namespace

void SplashScreen::buildStage() {
    // The picture at its own size, centred; the exact-fit mapping stretches it to the window.
    Splash_Image = named(engine::Sprite::create("SplashIPAD.png"), "Splash_Image");
    Splash_Image->setPosition(windowCenter());
    addChild(Splash_Image, 0);

    scheduleOnce([this](float) { OpenLevel(); }, 1.5f, "OpenLevel");
    std::weak_ptr<int> alive = alive_;
    const uint64_t builtAtFrame = engine::Director::instance().totalFrames();
    engine::MainThreadTasks::post([alive, builtAtFrame] { expectTitleOnceShown(alive, builtAtFrame); });
}

void SplashScreen::OpenLevel() { replaceWithScene("MainScreen"); }

bool SplashScreen::onTouchBegan(engine::Touch*) { return true; }

void SplashScreen::onTouchEnded(engine::Touch*) {
    engine::logDebug("touch %.2f %.2f", Touch_Location.x, Touch_Location.y);
}

void SplashScreen::onKeyReleased(engine::KeyCode) {}

}  // namespace game
