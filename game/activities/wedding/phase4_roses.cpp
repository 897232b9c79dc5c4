// The roses: those collected on the ride wait at the screen edges in shuffled places; each is
// dropped on its own spinning target and then shows in the arrangement.
#include <string>
#include <utility>

#include "engine/base/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/layer.h"
#include "game/activities/wedding/phase4.h"
#include "game/kit/kit.h"

namespace game {

using engine::Vec2;

namespace {

// The targets by rose number n (rows 2 to 7, entries 1 to n), on the arrangement's slots.
const Vec2 kTargetAt[Phase4::kMaxRoses + 1][Phase4::kMaxRoses + 1] = {
    {},
    {},
    {{}, {621.82f, 418.44f}, {407.17f, 406.46f}},
    {{}, {637.79f, 357.05f}, {403.18f, 313.62f}, {499.52f, 519.78f}},
    {{}, {280.88f, 420.44f}, {590.37f, 212.78f}, {500.02f, 406.46f}, {637.3f, 583.17f}},
    {{}, {387.21f, 250.22f}, {499.52f, 404.47f}, {664.25f, 284.66f}, {638.29f, 550.73f}, {359.75f, 532.26f}},
    {{}, {672.24f, 302.13f}, {658.26f, 524.77f}, {455.09f, 571.19f}, {331.3f, 333.08f}, {445.11f, 255.71f},
     {502.02f, 414.95f}},
    {{}, {347.27f, 533.75f}, {534.96f, 580.68f}, {708.68f, 488.83f}, {331.3f, 333.08f}, {494.03f, 229.25f},
     {671.74f, 288.16f}, {506.01f, 409.96f}},
};
constexpr Vec2 kOutOfPlay{-200.f, -500.f};
constexpr float kTargetAway = -5000.f;

// The arrangement's slot for rose `index` of `n`: the seven-rose slots, or the n-rose ones.
std::string roseSlot(int n, int index) {
    return n == Phase4::kMaxRoses ? "Rose_" + std::to_string(index)
                                  : "Rose_" + std::to_string(n) + "_" + std::to_string(index);
}

// Shuffles entries 1 to n in place (Fisher-Yates on the game's random source, so a seeded run
// repeats).
void shuffleStarts(Vec2* starts, int n) {
    for (int i = n; i > 1; --i) std::swap(starts[i], starts[engine::Random::range(1, i)]);
}

}  // namespace

void Phase4::buildRoses() {
    const engine::Size window = windowSize();
    const int n = Rose_Number;
    Rose_Layer = named(engine::Layer::create(), "Rose_Layer");
    Rose_Layer->setPosition(window.width * 1.5f + static_cast<float>(iphonPos), 0.f);
    addChild(Rose_Layer, 3);

    Rose_Anim = placeSkeleton(Rose_Layer, "Rose.json", "Rose.atlas", "Rose_Anim", {window.width / 2.f, -5.f});
    setDesignScale(Rose_Anim);
    Rose_Anim->addAnimation(0, "Idle", true);
    mHelper::printAllAnimation(Rose_Anim);
    // Every arrangement, from two roses to seven, starts hidden.
    for (int m = 2; m <= kMaxRoses; ++m)
        for (int k = 1; k <= m; ++k) mHelper::hideSlot(Rose_Anim, roseSlot(m, k));

    // Roses 1 to 3 in a column on the left, 4 to 7 on the right (100 higher for seven).
    Vec2 p(90.f - static_cast<float>(iphonPos), 560.f);
    for (int i = 1; i <= kMaxRoses; ++i) {
        const std::string number = std::to_string(i);
        Rose_Target[i] = addDesignSprite(Rose_Layer, "phase4roseshadow.png", "Rose_Target_" + number, {}, 1);
        const float turn = engine::Random::next() % 2 == 0 ? 360.f : -360.f;
        Rose_Target[i]->runAction(act::forever(act::rotateBy(4.f, turn)));
        Rose_Target[i]->setVisible(false);

        Rose_Flower[i] = addDesignSprite(Rose_Layer, "phase4rose.png", "Rose_Flower_" + number, p, 1);
        breathe(Rose_Flower[i], false);

        p.y -= 155.f;
        if (i == 3) p = Vec2(static_cast<float>(iphonPos) + 922.f, n == kMaxRoses ? 660.f : 560.f);
        Rose_Start[i] = Rose_Flower[i]->position();
    }

    // At least two shuffles, more as the draws fall.
    for (int k = 1;; ++k) {
        const uint32_t r = engine::Random::next() % 29;
        if (static_cast<uint32_t>(k) > r + 2) break;
        shuffleStarts(Rose_Start, n);
    }

    for (int i = 1; i <= kMaxRoses; ++i) {
        Rose_Flower[i]->setPosition(i <= n ? Rose_Start[i] : kOutOfPlay);
        Rose_Target[i]->setPosition(i <= n ? kTargetAt[n][i] : Vec2(0.f, kTargetAway));
    }
}

void Phase4::breathe(engine::Sprite* rose, bool afterDrop) {
    const float u = static_cast<float>(engine::Random::unit());
    const float v = static_cast<float>(engine::Random::unit());
    const bool longFirst = afterDrop || engine::Random::next() % 2 == 0;
    const float a = longFirst ? 1.f + 2.f * u : 1.f + u;
    const float b = longFirst ? 1.f + v : 1.f + 3.f * v;
    rose->runAction(act::endless(act::seq({act::delay(a), act::scaleTo(0.3f, meanDesignScale() * 0.8f),
                                           act::toDesignScale(0.3f), act::delay(b)})));
}

bool Phase4::pickRose(Vec2 window) {
    const Vec2 r = Rose_Layer->convertToNodeSpace(window);
    // One rose per touch: where roses overlap, the one drawn on top (the later one) is taken and
    // the others keep breathing with their targets hidden.
    for (int i = kMaxRoses; i >= 1; --i) {
        engine::Sprite* rose = Rose_Flower[i];
        if (!rose->boundingBox().containsPoint(r) || rose->numberOfRunningActions() > 1) continue;
        // Its breathing ends as a tool's pulse does.
        stopPulse(rose);
        takeTool(4, rose->position());
        Rose_Target[i]->setVisible(true);
        Selected_Rose = i;
        return true;
    }
    return false;
}

void Phase4::dragRose() {
    if (Selected_Rose <= 0) return;
    engine::Sprite* rose = Rose_Flower[Selected_Rose];
    engine::Sprite* target = Rose_Target[Selected_Rose];
    rose->setPosition(Rose_Layer->convertToNodeSpace(Touch_Window));
    rose->setLocalZOrder(4);
    if (target->position().distance(rose->position()) >= kNearTarget || !target->isVisible()) return;

    // Placed: the rose joins the arrangement in its slot.
    target->setVisible(false);
    rose->setScale(0.f);
    rose->setPosition(-200.f, -200.f);
    mHelper::showSlot(Rose_Anim, roseSlot(Rose_Number, Selected_Rose));
    addSparkleBurst(Rose_Layer, target->position(), 15);
    ++Roses_Placed;
    if (Roses_Placed == Rose_Number) pulseNextButton(Next_Button);
    Selected_Rose = 0;
    Selected_Tool = 0;
}

void Phase4::releaseRose() {
    if (Selected_Rose <= 0) return;
    engine::Sprite* rose = Rose_Flower[Selected_Rose];
    const float t = glideBack(rose, Home_Position);
    rose->runAction(act::seq({act::delay(t + 0.1f), act::call([this, rose] { breathe(rose, true); })}));
    Rose_Target[Selected_Rose]->setVisible(false);
    Selected_Rose = 0;
}

}  // namespace game
