// The candle close-up: the match head, held to each wick, lights that candle.
#include <tuple>

#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/layer.h"
#include "game/activities/wedding/phase4.h"
#include "game/kit/kit.h"

namespace game {

using engine::Vec2;

namespace {

// Where the match head is, from the finger that holds the matches.
constexpr Vec2 kMatchHeadOffset{-230.f, 90.f};

// A null node is skipped, so the hints can be passed without testing them first.
void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

void Phase4::buildCandles() {
    const engine::Size window = windowSize();
    Candle_Layer = named(engine::Layer::create(), "Candle_Layer");
    Candle_Layer->setPosition(0.f, 0.f);
    // At scale 0 the whole close-up stays unseen until openCandles grows the layer to 1.
    Candle_Layer->setScale(0.f);
    addChild(Candle_Layer, 2);

    Candle_Background = addSprite(Candle_Layer, "phase4zoombackground.png", "Candle_Background", windowCenter());

    // The candles wait unlit: their flames flicker hidden until a match lights them.
    std::tie(Candle_1, Flame_1) = addCandle(Candle_Layer, {window.width / 2.f - 150.f, 302.13f}, "Candle_1", "Flame_1");
    Flame_1->setVisible(false);
    // The two wick marks are never shown; lightWick only measures the match head's distance to
    // their positions.
    Wick_Dumy_1 = addDesignSprite(Candle_Layer, "brush.png", "Wick_Dumy_1", {366.74f, 454.38f});
    Wick_Dumy_1->setVisible(false);
    Wick_Dumy_2 = addDesignSprite(Candle_Layer, "brush.png", "Wick_Dumy_2", {658.76f, 447.4f});
    Wick_Dumy_2->setVisible(false);
    std::tie(Candle_2, Flame_2) = addCandle(Candle_Layer, {window.width / 2.f + 150.f, 302.13f}, "Candle_2", "Flame_2");
    Flame_2->setVisible(false);
    Candle_Hint_1 = addRingHint(Candle_Layer, "Candle_Hint_1", {366.74f, 447.4f});
    Candle_Hint_2 = addRingHint(Candle_Layer, "Candle_Hint_2", {658.76f, 447.4f});

    Matches_Tool = addDesignSprite(Candle_Layer, "phase4matches.png", "Matches_Tool", {1413.76f, 189.82f});
    // Anchored near its lower right corner, the picture reaches left from the finger, the side on
    // which kMatchHeadOffset puts the head.
    Matches_Tool->setAnchorPoint({0.96f, 0.1f});
    Match_Head_Dumy = addDesignSprite(Candle_Layer, "brush.png", "Match_Head_Dumy", {963.76f, 189.82f});
    Match_Head_Dumy->setVisible(false);
}

// The matches' box is in Candle_Layer's coordinates, so the window point is converted before the
// test. Tool 3 is their row in Tool_Line, which routes later moves to dragMatches.
bool Phase4::pickMatches(Vec2 window) {
    if (!Matches_Tool->boundingBox().containsPoint(Candle_Layer->convertToNodeSpace(window))) return false;
    takeTool(3, Matches_Tool->position());
    if (!Flame_1->isVisible()) setShown(Candle_Hint_1, true);
    if (!Flame_2->isVisible()) setShown(Candle_Hint_2, true);
    Matches_Tool->setLocalZOrder(5);
    return true;
}

void Phase4::dragMatches() {
    const Vec2 m = Candle_Layer->convertToNodeSpace(Touch_Window);
    Matches_Tool->setPosition(m);
    Match_Head_Dumy->setPosition(m + kMatchHeadOffset);
    // One move lights at most one candle: the second wick is tried when the first is out of reach
    // or already burning.
    if (!lightWick(Wick_Dumy_1, Flame_1, Candle_Hint_1, Flame_2)) lightWick(Wick_Dumy_2, Flame_2, Candle_Hint_2, Flame_1);
}

// Lights one candle when the head is nearer than 20 units. A finger at (596.74, 364.38) puts the
// head at (366.74, 454.38), exactly on the first wick. The tag makes each candle light once.
bool Phase4::lightWick(engine::Sprite* wick, engine::Sprite* flame, engine::ParticleSystem* hint, engine::Sprite* otherFlame) {
    if (Match_Head_Dumy->position().distance(wick->position()) >= kNearWick || flame->tag() == 1) return false;
    flame->setTag(1);
    flame->setVisible(true);
    addSparkleBurst(Candle_Layer, wick->position(), 15);
    setShown(hint, false);
    // Whichever candle comes second finds the other tagged, so the order is free. The opacity also
    // serves as the mark that releaseMatches reads.
    if (otherFlame->tag() == 1) {
        Matches_Tool->setOpacity(kToolFinished);
        pulseNextButton(Next_Button);
    }
    return true;
}

void Phase4::releaseMatches() {
    setShown(Candle_Hint_1, false);
    setShown(Candle_Hint_2, false);
    const float t = glideBack(Matches_Tool, Home_Position);
    // Finished matches leave to the right only after the glide home, so the two moves don't
    // overlap.
    if (Matches_Tool->opacity() == kToolFinished)
        Matches_Tool->runAction(act::seq({act::delay(t), act::moveTo(0.5f, {iphonPos + 1300.f, Home_Position.y}), act::hide()}));
}

}  // namespace game
