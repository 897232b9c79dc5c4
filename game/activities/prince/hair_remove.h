// The leg close-up after the bath: the child paints cream over the legs with the brush from the
// jar (foam dabs appear; the 140th finished dab completes it), the jar leaves and the razor
// slides in, and shaving wipes the dabs and fades the leg hair. The next button then leads to
// the salon.
//
// Tools carry their state in their opacity (kToolReady, kToolFinished). Dab tags: 0 untouched,
// 1 creamed, 2 shaved.
#pragma once

#include "game/kit/scene_frame.h"

namespace engine {
class Sprite;
}

namespace game {

class Hair_Remove : public GameScene<Hair_Remove, ActivityFrame> {
public:
    static constexpr const char* kClassName = "Hair_Remove";
    static constexpr int kDabCount = 150;
    // The dab whose completion finishes a step: Form_Count above this.
    static constexpr int kDabsToFinish = 139;

    // The hand hint's sweep over the legs.
    void Hand_Indicaion();

    // The activity's members and Form_Count.
    nlohmann::json members() const override;

protected:
    void buildStage() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    // The tool line's rows: 1 the brush from the jar creams the legs, 2 the razor shaves them.
    void cream();
    void shave();
    void takeCreamBrush();

    engine::Sprite* Background = nullptr;
    engine::Sprite* Tub_Back = nullptr;
    engine::Sprite* Tub_Front = nullptr;
    engine::Sprite* Leg_Back = nullptr;
    engine::Sprite* Leg_Front = nullptr;
    engine::Sprite* Leg_Hair_Back = nullptr;
    engine::Sprite* Leg_Hair_Front = nullptr;
    engine::Sprite* Leg_Hair_Area = nullptr;
    engine::Sprite* Cream_Jar = nullptr;
    engine::Sprite* Jar_Brush = nullptr;
    engine::Sprite* Cream_Brush = nullptr;
    engine::Sprite* Razor_Tool = nullptr;
    engine::Sprite* Brush_Dumy = nullptr;
    engine::Sprite* Hair_Form[kDabCount + 1] = {};  // entries 1 to 150
    int Form_Count = 0;
};

}  // namespace game
