// Actions with a length: movement, jumps, scale, rotation, fade and delay.
// Each `create` returns an autoreleased action; run it with Node::runAction.
#pragma once

#include <cstdint>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Moves from wherever the node is when the action starts to `to`.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 to);
    MoveTo(float duration, Vec2 to) : ActionInterval(duration), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 to_, from_;
};

// Moves by `delta` from wherever the node is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_, from_;
};

// Travels by `delta` in `jumps` arcs of `height` (each arc a parabola), landing at the end.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_, from_;
    float height_;
    int jumps_;
};

// Jumps to `to` (the distance is taken when the action starts).
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 to, float height, int jumps);
    JumpTo(float duration, Vec2 to, float height, int jumps) : JumpBy(duration, {}, height, jumps), to_(to) {}
    void startWithTarget(Node* target) override;

private:
    Vec2 to_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), toX_(scaleX), toY_(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float toX_, toY_, fromX_ = 1.f, fromY_ = 1.f;
};

// Turns to `degrees` (clockwise positive) straight from the current angle, without wrapping:
// the node ends exactly at `degrees`.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), to_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float to_, from_ = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_, from_ = 0.f;
};

// Fades the node's opacity to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t to_, from_ = 255;
};

// Does nothing for its duration; also used as a busy marker.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
};

}  // namespace engine
