/*
 * Builds the hints hidden or collapsed and drives the button and the hand by replacing the actions
 * on their nodes. Pulsing the next button also announces the scene that follows, so its pictures
 * can be prepared before the tap. The hand loops over its paths until it is stopped, and the ring
 * is left for the caller to show.
 */
#include "game/kit/guides.h"

#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/kit/actions.h"
#include "game/kit/design_space.h"
#include "game/kit/globals.h"
#include "game/kit/navigation.h"

namespace game {
namespace {

// The targets are absolute, so the first beat also opens a collapsed button: its width goes from 0
// to 0.8, then to 1.
engine::Action* nextButtonBeat() {
    return act::seq({act::scaleTo(0.2f, 0.8f * designScaleX(), 0.8f * designScaleY()),
                     act::toDesignScale(0.2f)});
}

}  // namespace

engine::Sprite* addNextButton(engine::Node* parent, int z) {
    engine::Sprite* next = engine::Sprite::create("Next_View.png");
    next->setName("Next_Button");
    next->setPosition(978.73f + static_cast<float>(iphonPos), 716.45f);
    next->setScale(0.f, designScaleY());
    parent->addChild(next, z);
    return next;
}

// The button invites the tap that leads on: the next scene's pictures decode meanwhile.
void pulseNextButton(engine::Node* button) {
    button->runAction(act::forever(nextButtonBeat()));
    expectNextScene(button);
}

void pulseNextButton(engine::Node* button, float delay) {
    // Called ahead of the delay, so that the decoding gains that time too.
    expectNextScene(button);
    // After a delay the beat repeats endlessly rather than forever: a sequence takes only parts
    // that end.
    button->runAction(act::seq({act::delay(delay), act::endless(nextButtonBeat())}));
}

void tapNextButton(engine::Node* button) {
    // Otherwise the running pulse would keep setting the scale against the shrink.
    button->stopAllActions();
    button->runAction(act::seq({act::scaleTo(0.2f, 1.2f * designScaleX(), 1.2f * designScaleY()), act::scaleTo(0.2f, 0.f)}));
}

engine::Sprite* addHandHint(engine::Node* parent) {
    engine::Sprite* hand = engine::Sprite::create("Inidication_hand.png");
    hand->setName("Hand_Hint");
    hand->setVisible(false);
    setDesignScale(hand);
    hand->setPosition(958.73f, 714.46f);
    parent->addChild(hand, 5);
    return hand;
}

void runHandHint(engine::Node* hand, std::initializer_list<engine::Action*> paths) {
    hand->stopAllActions();
    // The paths run side by side, each looping at its own length; an empty list leaves the hand
    // still, its visibility unchanged.
    for (engine::Action* path : paths) hand->runAction(act::forever(path));
}

void stopHandHint(engine::Node* hand) {
    hand->stopAllActions();
    hand->setVisible(false);
}

engine::ParticleSystem* addRingHint(engine::Node* parent, const std::string& name, engine::Vec2 at, int z) {
    engine::ParticleSystem* ring = engine::ParticleSystem::create("Ring_Hint.plist");
    if (!ring) return nullptr;
    ring->setName(name);
    ring->setPosition(at);
    ring->setVisible(false);
    parent->addChild(ring, z);
    return ring;
}

}  // namespace game
