#include "game/menus/splash_screen.h"

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "game/kit/design_space.h"
#include "game/kit/navigation.h"

namespace game {

void SplashScreen::buildStage() {
    // The picture at its own size, centred; the exact-fit mapping stretches it to the window.
    Splash_Image = named(engine::Sprite::create("SplashIPAD.png"), "Splash_Image");
    Splash_Image->setPosition(windowCenter());
    addChild(Splash_Image, 0);

    scheduleOnce([this](float) { OpenLevel(); }, 1.5f, "OpenLevel");
    expectNextScene(this);
}

void SplashScreen::OpenLevel() { replaceWithScene("MainScreen"); }

bool SplashScreen::onTouchBegan(engine::Touch*) { return true; }

void SplashScreen::onTouchEnded(engine::Touch*) {
    engine::logDebug("touch %.2f %.2f", Touch_Location.x, Touch_Location.y);
}

void SplashScreen::onKeyReleased(engine::KeyCode) {}

}  // namespace game
