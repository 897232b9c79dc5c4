// The ring: the hands meet, the ring comes in on its stand and is dropped on the marked spot.
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/layer.h"
#include "game/activities/wedding/phase4.h"
#include "game/kit/kit.h"

namespace game {

using engine::Vec2;

void Phase4::buildRing() {
    const engine::Size window = windowSize();
    const float right = static_cast<float>(iphonPos);
    Ring_Layer = named(engine::Layer::create(), "Ring_Layer");
    Ring_Layer->setPosition(window.width + window.height / 2.f, 0.f);
    addChild(Ring_Layer, 5);

    Ring_Background = addDesignSprite(Ring_Layer, "phase4ringbackground.png", "Ring_Background", windowCenter());
    Boy_Hand = addDesignSprite(Ring_Layer, "bhand.png", "Boy_Hand", {309.83f, -514.84f});
    Girl_Hand = addDesignSprite(Ring_Layer, "ghand.png", "Girl_Hand", {392.7f, 1325.77f});
    Ring_Panel = addDesignSprite(Ring_Layer, "phase4panel.png", "Ring_Panel", {right + 1301.53f, 239.49f});
    Ring_Tool = addDesignSprite(Ring_Layer, "phase4ring.png", "Ring_Tool", {right + 1308.51f, 280.42f});
    Ring_Drop_Hint = addRingHint(Ring_Layer, "Ring_Drop_Hint", {405.19f, 398.32f});
}

bool Phase4::pickRing(Vec2 window) {
    if (!Ring_Tool->boundingBox().containsPoint(Ring_Layer->convertToNodeSpace(window)) || Ring_Tool->tag() == 1 ||
        Ring_Tool->numberOfRunningActions() > 1)
        return false;
    takeTool(5, Ring_Tool->position());
    Ring_Tool->setLocalZOrder(5);
    if (Ring_Drop_Hint) Ring_Drop_Hint->setVisible(true);
    return true;
}

// Where the ring goes: the drop hint's place on the hands.
static Vec2 ringSpot(const engine::ParticleSystem* hint) { return hint ? hint->position() : Vec2(405.19f, 398.32f); }

void Phase4::dragRing() {
    Ring_Tool->setPosition(Ring_Layer->convertToNodeSpace(Touch_Window));
    const Vec2 spot = ringSpot(Ring_Drop_Hint);
    // The hint is a particle effect without a size: the ring's box must hold its point.
    if (!Ring_Tool->boundingBox().containsPoint(spot)) return;
    pulseNextButton(Next_Button);
    Ring_Tool->setTag(1);
    if (Ring_Drop_Hint) Ring_Drop_Hint->setVisible(false);
    Ring_Tool->setPosition(spot);
    addSparkleBurst(Ring_Layer, spot, 15);
    Selected_Tool = 0;
}

void Phase4::releaseRing() {
    if (Ring_Drop_Hint) Ring_Drop_Hint->setVisible(false);
    glideBack(Ring_Tool, Home_Position, 0.85f);
}

}  // namespace game
