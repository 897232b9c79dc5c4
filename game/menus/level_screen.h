// The level map: a landscape about two screens wide, dragged sideways, with the four entries of
// the storyline. A tap on an entry's picture or arrow marks it with a sparkle burst and opens
// its activity one second later. `XPosition` remembers where the map was scrolled; the first
// visit of a run pans across the whole landscape.
#pragma once

#include "game/kit/scene_frame.h"

namespace engine {
class Sprite;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace game {

class LevelScreen : public GameScene<LevelScreen> {
public:
    static constexpr const char* kClassName = "LevelScreen";

    // The idle programme of the horse and the couple.
    void Couple_Idel();
    // Opens the activity of `Selected_Level` (1 to 4); any other value does nothing.
    void MoveToNext();
    // Back to the title screen, immediately.
    void GottoBack();

    // The scroll range of the landscape layer's x.
    static float minScrollX();
    static float maxScrollX();

protected:
    void buildStage() override;
    void applyWideScreenLayout() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

private:
    // The stage, in the order it is built.
    void buildScrollingMap();
    void buildBathEntry();
    void buildWashEntry();
    void buildRideAndWeddingEntries();
    void buildArrowsAndScenery();
    void swayDecoration(engine::Node* decoration);
    void choose(int entry, engine::Vec2 burstAt);

    engine::Sprite* Home_Button = nullptr;
    engine::Sprite* Map_Bg = nullptr;
    engine::Layer* Backgroud_Layer = nullptr;
    engine::Sprite* Map_Tile_1 = nullptr;
    engine::Sprite* Map_Tile_2 = nullptr;
    skeleton::SkeletonAnimation* Bath_Character = nullptr;
    engine::Sprite* Care_Back = nullptr;
    engine::Sprite* Care_Front = nullptr;
    engine::Sprite* Care_Towel = nullptr;
    skeleton::SkeletonAnimation* Dirty_Horse = nullptr;
    engine::Sprite* Ride_Sign = nullptr;
    skeleton::SkeletonAnimation* Level_Horse = nullptr;
    engine::Sprite* Wedding_Sign = nullptr;
    skeleton::SkeletonAnimation* Level_Couple = nullptr;
    engine::Sprite* Level_Arrow[5] = {};  // entries 1 to 4
    engine::Sprite* Tree = nullptr;
    engine::Sprite* Bush_1 = nullptr;
    engine::Sprite* Bush_2 = nullptr;
    engine::Sprite* Leaf = nullptr;
    engine::Sprite* Rock = nullptr;
    engine::Sprite* Hay = nullptr;
    engine::Vec2 Drag_Start;  // where the current touch began on the map; NaN when it began elsewhere
    engine::Vec2 Drag_Last;
    bool Is_Dragging = false;
    int Selected_Level = 0;
};

}  // namespace game
