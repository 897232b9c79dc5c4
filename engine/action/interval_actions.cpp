/*
 * Animates position, scale, rotation and opacity between a start read from the node and an end.
 * `startWithTarget` reads the start, so an action can be created long before it runs and begins
 * afresh at each restart; it needs a node that is not null. `update` then computes an absolute
 * value from that start and the progress, so errors do not build up from frame to frame, but other
 * changes to the same property are overwritten at the next update.
 */
#include "engine/action/interval_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 to) { return makeAutoreleased<MoveTo>(duration, to); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}

// The end is set as given, since `from_ + (to_ - from_)` can miss it by a rounding error.
void MoveTo::update(float t) {
    if (target_) target_->setPosition(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

MoveBy* MoveBy::create(float duration, Vec2 delta) { return makeAutoreleased<MoveBy>(duration, delta); }

// A restart reads the position again, so a Repeat adds up: a delta of 10 run three times moves the
// node by 30.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(from_ + delta_ * t);
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return makeAutoreleased<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->position();
}

// `phase` runs from 0 to 1 within each arc, and 4 * phase * (1 - phase) peaks at 1 in its middle.
// With 2 jumps, t = 0.25 gives phase 0.5 and the full height. At the end the phase is held at 0,
// so the node lands without lift.
void JumpBy::update(float t) {
    if (!target_) return;
    float phase = t >= 1.f ? 0.f : std::fmod(t * static_cast<float>(jumps_), 1.f);
    float lift = height_ * 4.f * phase * (1.f - phase);
    target_->setPosition(from_.x + delta_.x * t, from_.y + delta_.y * t + lift);
}

JumpTo* JumpTo::create(float duration, Vec2 to, float height, int jumps) {
    return makeAutoreleased<JumpTo>(duration, to, height, jumps);
}

// The base must run first, as it fills `from_`. A repeated JumpTo starts its second pass at `to_`
// and so jumps on the spot.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = to_ - from_;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return makeAutoreleased<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1.f) target_->setScale(toX_, toY_);
    else target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

RotateTo* RotateTo::create(float duration, float degrees) { return makeAutoreleased<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->rotation();
}

// From 350 to 10 this turns back through 340 degrees, not on through 20.
void RotateTo::update(float t) {
    if (target_) target_->setRotation(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return makeAutoreleased<RotateBy>(duration, degrees); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->rotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(from_ + delta_ * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return makeAutoreleased<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->opacity();
}

// Halfway from 0 to 255 the value is 127.5, which rounds to 128. The clamp matters when an ease
// passes progress outside 0 to 1: converting a float that does not fit a uint8_t is undefined.
void FadeTo::update(float t) {
    if (!target_) return;
    float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    value = std::round(value);
    if (value < 0.f) value = 0.f;
    if (value > 255.f) value = 255.f;
    target_->setOpacity(static_cast<uint8_t>(value));
}

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }

}  // namespace engine
