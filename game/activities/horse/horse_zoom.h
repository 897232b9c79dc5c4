// The hoof close-up, pushed on top of the horse wash when the combing is done.
//
// The child cleans the two front hooves in three steps, each with its own tool: the brush
// takes off the loose mud, the nail file smooths the rough wall, the oil bottle rubs in oil.
// Each step's dirt is baked into a window-sized render target, the dirt texture (`TakePhoto`);
// the held tool erases it along its stroke by stamping "brush.png" with the erasing blend. A
// step is complete when the tool's working point (`Brush_Dumy`) has passed over 45 of the 50
// hidden check rectangles (at most one is marked per move): the rest of that dirt vanishes,
// sparkles play, the tool flies off to the right and the next one slides in. After the oil the
// close-up pops itself and the covered scene carries on.
//
// Tools carry their state in their opacity (kToolReady, kToolFinished when the step is complete).
// A check rectangle's tag is 1 once passed over in the current step.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"
#include "game/kit/scene_frame.h"

namespace engine {
class RenderTexture;
}  // namespace engine

namespace game {

class Horse_Zoom : public GameScene<Horse_Zoom, ActivityFrame> {
public:
    static constexpr const char* kClassName = "Horse_Zoom";
    static constexpr int kCheckCount = 50;
    // Marked check rectangles that complete a step.
    static constexpr int kChecksToFinish = 45;
    // The count a completed step is parked at, so that it completes once.
    static constexpr int kStepDoneCount = 51;

    // Bakes the dirt layer named by Photo_Count (1 brush, 2 nail, 3 oil dirt) into the dirt
    // texture, without clearing what is there, and resets the step's check rectangles.
    void TakePhoto();
    // Starts the hand hint on the path named by Hand_Path (1 or 2).
    void Hand_Indicaion();
    // Leaves the close-up: pops it off the scene stack, uncovering the scene below (opened on
    // its own, with nothing below, it opens the level map).
    void Back();

    // The dirt texture, for read-back.
    engine::RenderTexture* dirtTexture() const { return Dirt_Texture; }

    // The activity's members and Dumy_Count, Photo_Count, Hand_Path.
    nlohmann::json members() const override;

protected:
    void buildStage() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // The Back key: the level map, as the only scene (the covered one goes too).
    void onKeyReleased(engine::KeyCode key) override;

private:
    struct Step;
    static const Step& step(int tool);

    // The tool just taken (Selected_Tool) starts its stroke: the working point goes under the
    // finger, the tool takes its held look and the hand hint its step's path.
    void startStroke();
    // Stamps the erasing brush along the segment from `from` to `to` (plus the step's offset),
    // leaving Brush_Dumy on the last stamp.
    void stampStroke(engine::Vec2 from, engine::Vec2 to);
    // Whether `box` meets the dirt area of every step: the rectangles of the two brush dirt
    // pictures, which they keep while hidden.
    bool overDirtArea(const engine::Rect& box) const;
    void applySoundRule();
    void markCheck();
    void completeStep();
    // The held tool is let go: it takes its own look back and glides home; once its step is
    // complete it leaves, the next one slides in and the next step's dirt is baked (after the
    // oil: the pop).
    void endStroke();

    engine::Sprite* Background = nullptr;
    engine::Sprite* Hoof_Brush = nullptr;
    engine::Sprite* Nail_File = nullptr;
    engine::Sprite* Oil_Bottle = nullptr;
    engine::Sprite* Horse_Leg_Left = nullptr;
    engine::Sprite* Horse_Leg_Right = nullptr;
    engine::Sprite* Nail_Shine_Left = nullptr;
    engine::Sprite* Nail_Shine_Right = nullptr;
    engine::Sprite* Brush_Dirt_Left = nullptr;
    engine::Sprite* Brush_Dirt_Right = nullptr;
    engine::Sprite* File_Dirt_Left = nullptr;
    engine::Sprite* File_Dirt_Right = nullptr;
    engine::Sprite* Oil_Dirt_Left = nullptr;
    engine::Sprite* Oil_Dirt_Right = nullptr;
    engine::Sprite* Brush_Dirt_Copy_Left = nullptr;
    engine::Sprite* Brush_Dirt_Copy_Right = nullptr;
    engine::Sprite* File_Dirt_Copy_Left = nullptr;
    engine::Sprite* File_Dirt_Copy_Right = nullptr;
    engine::Sprite* Oil_Dirt_Copy_Left = nullptr;
    engine::Sprite* Oil_Dirt_Copy_Right = nullptr;
    engine::RenderTexture* Dirt_Texture = nullptr;
    engine::Sprite* Leg_Dumy[kCheckCount + 1] = {};  // entries 1 to 50
    engine::Sprite* Brush_Dumy = nullptr;
    int Dumy_Count = 0;
    int Photo_Count = 0;
    int Hand_Path = 0;

    // The one erasing stamp every stroke draws with, again and again; never in the scene. The
    // stroke's stamp points, kept so that their room is reused from stroke to stroke.
    engine::RefPtr<engine::Sprite> Stamp;
    std::vector<engine::Vec2> Stroke_Points;
};

}  // namespace game
