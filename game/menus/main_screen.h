// The title screen: the title with its hearts, the couple and its kiss, the play button to the
// level map, and the sound and music toggles. Taps are accepted or refused by busy markers:
// a node that runs an action is busy.
#pragma once

#include "game/kit/scene_frame.h"

namespace engine {
class Sprite;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace game {

class MainScreen : public GameScene<MainScreen> {
public:
    static constexpr const char* kClassName = "MainScreen";

    // Opens the level map, immediately.
    void GotoPlay();
    // The couple's idle programme: stop the kiss sound, queue 500 idles on track 1.
    void Ideld();

protected:
    void updateGlobals() override;
    void buildStage() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    void launchHearts();
    void toggleSound();
    void toggleMusic();
    void kiss();

    engine::Sprite* Main_Bg = nullptr;
    engine::Sprite* Title = nullptr;
    engine::Sprite* Play_Button = nullptr;
    engine::Sprite* Play_Top = nullptr;
    engine::Sprite* Kiss_Heart[5] = {};  // entries 1 to 4
    engine::Sprite* Ray = nullptr;
    skeleton::SkeletonAnimation* Couple = nullptr;
    engine::Sprite* More_Apps = nullptr;
    engine::Sprite* Sound_Button = nullptr;
    engine::Sprite* Music_Button = nullptr;
    unsigned Kiss_Sound_Id = 0;
};

}  // namespace game
