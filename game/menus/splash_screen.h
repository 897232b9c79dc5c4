// The splash picture: shown for 1.5 s after launch, then the title screen. Touches and the Back
// key change nothing; there is no squeeze on wide screens.
#pragma once

#include <memory>

#include "game/kit/scene_frame.h"

namespace engine {
class Sprite;
}

namespace game {

class SplashScreen : public GameScene<SplashScreen> {
public:
    static constexpr const char* kClassName = "SplashScreen";

    // Opens the title screen, immediately.
    void OpenLevel();

protected:
    void buildStage() override;
    float horizontalSqueeze() const override { return 0.f; }
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    engine::Sprite* Splash_Image = nullptr;
    // Lives as long as the scene: the title's decode ahead, started once the first frame that
    // shows the splash has gone out, is not started for a splash that has gone already.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
