// Eases: reshape the progress of an interval action.
#pragma once

#include "engine/action/action.h"

namespace engine {

// Base of the eases: runs `inner` with progress f(t) instead of t.
class ActionEase : public ActionInterval {
public:
    explicit ActionEase(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

// Arrives and bounces back three times with decreasing height.
class EaseBounceOut : public ActionEase {
public:
    // nullptr when inner is null.
    static EaseBounceOut* create(ActionInterval* inner);
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

// Fast start, slowing down: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate > 0.f ? rate : 1.f) {}
    float ease(float t) const override;

private:
    float rate_;
};

}  // namespace engine
