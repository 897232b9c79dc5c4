// A bar progress display: shows the part of an image that a percentage uncovers.
//
// The bar change rate says along which axes the shown part grows (1 grows, 0 stays full), and
// the midpoint where it grows from, as a fraction of the image: with rate (1, 0) and midpoint
// (0, 0.5) the bar fills from the left edge, with midpoint (1, y) from the right, with 0.5 from
// the middle outwards. Percentage is 0..100 (values outside are clamped).
#pragma once

#include <string>

#include "engine/action/action.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite;

class ProgressBar : public Node {
public:
    enum class Type { Bar };

    // From an image file (a missing file is logged and the bar draws nothing) or a sprite whose
    // texture rectangle, colour and flips are used.
    static ProgressBar* create(const std::string& fileName);
    static ProgressBar* create(Sprite* sprite);

    ProgressBar();
    ~ProgressBar() override;

    void setType(Type type) { type_ = type; }
    void setMidpoint(Vec2 midpoint);
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    void setPercentage(float percentage);
    float percentage() const { return percentage_; }

    // The shown part of the image in content space.
    Rect shownRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.f, 1.f};
    float percentage_ = 0.f;
};

// Moves a ProgressBar's percentage from one value to another over a duration.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}

    void update(float t) override;

private:
    float from_, to_;
};

}  // namespace engine
