// The last activity: the bride and the groom take turns in front of the two lit candles while
// the tray on the right offers one item at a time:
//   1. the tiara, dragged onto the princess's head;
//   2. the crown, dragged onto the prince's head;
//   3. the lipstick, rubbed over the princess's lips (49 counted rubs);
//   4. the perfume, sprayed at two marks on the prince.
// After each item a white flash covers the swap of character and tool (touches are refused while
// it shows). After the perfume the couple stands in a kissing pose; a tap on the kiss lips sends
// hearts up, petals down and plays the kiss, and 2.6 s later the couple stands side by side,
// glitter bursts, applause plays and the settings panel opens by itself with its level button
// pulsing. There is no next button: the storyline ends here.
//
// Tools carry their state in their opacity: waiting (253) until they have slid onto the tray,
// ready (255) while they may be picked up, finished (254) once their item is done. Tags: 1 on a
// placed tiara or crown and on a sprayed mark.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/node_ref.h"
#include "game/kit/scene_frame.h"

namespace engine {
class Sprite;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace game {

class Price_Eng : public GameScene<Price_Eng, ActivityFrame> {
public:
    static constexpr const char* kClassName = "Price_Eng";
    static constexpr int kHeartCount = 3;
    // Counted rubs add this to the lips area's opacity; the lips are done above kLipsDone.
    static constexpr int kLipsStep = 5;
    static constexpr int kLipsDone = 244;

    // The character and tool swap after each item, chosen by Character_Step (1 to 4).
    void SetChaarcter();
    // Idle loops of the princess and the prince.
    void Prices_Idel();
    // The hand gesture chosen by Hint_Step: 1 taps the head, 2 rubs under the lips.
    void Hand_Indicaion();
    // The kissing couple comes in; its lips can be tapped 2.67 s later.
    void GoforKiss();
    // Stops the kiss sound and idles the kissing couple.
    void Kiss_Idel();
    // The ending: applause, glitter, the couple side by side, the settings panel open.
    void Complet();

    // The activity's members, Character_Step, Hint_Step and Kiss_Sound_Id.
    nlohmann::json members() const override;

protected:
    void buildStage() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void buildCharacters();
    void buildTools();
    // A flash is under way: the white screen shows and moves.
    bool flashing() const;
    // An item is done: the tray leaves at once and the white flash comes `delay` seconds later;
    // SetChaarcter swaps under it, then fadeOutWhite lets the stage show again.
    void endTurn(float delay);
    void fadeOutWhite();
    // Touch began: the tap on the kiss lips; else the tool line takes the ready tool under the
    // finger, the tiara, the crown and the lipstick with their hand gesture (hintAt), the
    // perfume with its marks not yet sprayed.
    bool tapKiss();
    void hintAt(int step);
    void showMarks();
    // Touch moved, by the held tool.
    void dragCrowning(engine::Sprite* tool, skeleton::SkeletonAnimation* wearer, const char* slot, float idleAfter);
    void rubLips();
    void spray();
    // Touch ended: the hand hint stops and a tool not done glides home; the lipstick and the
    // perfume also end their work.
    void releaseLipstick();
    void releasePerfume();
    // Line tool `number` slides from the right onto the tray after `delay`, and the tray with it.
    void bringTool(int number, float delay);

    engine::Sprite* Background = nullptr;
    engine::Sprite* Candle_1 = nullptr;
    engine::Sprite* Flame_1 = nullptr;
    engine::Sprite* Candle_2 = nullptr;
    engine::Sprite* Flame_2 = nullptr;
    engine::Sprite* Tool_Panel = nullptr;
    engine::Sprite* Kiss_Lips = nullptr;
    engine::Sprite* Kiss_Lips_Spray = nullptr;
    engine::NodeRef<engine::ParticleSystem> Spray_Hint_1;
    engine::NodeRef<engine::ParticleSystem> Spray_Hint_2;
    skeleton::SkeletonAnimation* Princess_Anim = nullptr;
    skeleton::SkeletonAnimation* Kiss_Anim = nullptr;
    skeleton::SkeletonAnimation* Prince_Anim = nullptr;
    engine::Sprite* Tiara_Tool = nullptr;
    engine::Sprite* Crown_Tool = nullptr;
    engine::Sprite* Tip_Dumy = nullptr;
    engine::Sprite* Lipstick_Tool = nullptr;
    engine::Sprite* Perfume_Tool = nullptr;
    engine::Sprite* Lips_Dumy = nullptr;
    engine::Sprite* Kiss_Heart[kHeartCount + 1] = {};  // entries 1 to 3
    unsigned Kiss_Sound_Id = 0;
    engine::Sprite* White_Screen = nullptr;
    int Character_Step = 0;
    int Hint_Step = 0;
};

}  // namespace game
