/*
 * Draws a sprite's image cut down to the part that a percentage uncovers, and animates that
 * percentage. shownRect turns percentage, midpoint and change rate into a rectangle in content
 * space; draw maps it to texture coordinates and queues one quad. The sprite only supplies
 * texture, corners, tint, opacity and blending; it is not added as a child, so its own position
 * plays no part.
 */
#include "engine/render/progress_bar.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

ProgressBar::ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }
ProgressBar::~ProgressBar() = default;

ProgressBar* ProgressBar::create(const std::string& fileName) { return create(Sprite::create(fileName)); }

// A null sprite still gives a bar, one that draws nothing. The content size is taken from the
// sprite once, here.
ProgressBar* ProgressBar::create(Sprite* sprite) {
    ProgressBar* bar = createNode<ProgressBar>();
    if (!bar) return nullptr;
    bar->sprite_ = RefPtr<Sprite>(sprite);
    if (sprite) bar->setContentSize(sprite->contentSize());
    return bar;
}

void ProgressBar::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
}

void ProgressBar::setBarChangeRate(Vec2 rate) {
    rate_ = {std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
}

void ProgressBar::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.f, 100.f); }

// Each axis shrinks by its rate times the missing fraction, and the midpoint shares out the space
// left over. A 200 x 40 bar at 25% with rate (1, 0) is 50 x 40; midpoint x 0 puts it at x 0, and 1
// puts it at x 150.
Rect ProgressBar::shownRect() const {
    float p = percentage_ / 100.f;
    float fx = 1.f - rate_.x * (1.f - p), fy = 1.f - rate_.y * (1.f - p);
    Size size = contentSize();
    float w = size.width * fx, h = size.height * fy;
    return Rect(midpoint_.x * (size.width - w), midpoint_.y * (size.height - h), w, h);
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    if (!sprite_ || !sprite_->texture() || displayedOpacity <= 0.f) return;
    Rect shown = shownRect();
    Size size = contentSize();
    if (shown.size.width <= 0.f || shown.size.height <= 0.f || size.width <= 0.f || size.height <= 0.f) return;
    // Texture coordinates of the shown part, interpolated between the sprite's own corners.
    TextureCorners full = sprite_->textureCorners();
    // Blends between the four corners rather than assuming an upright rectangle, so a flipped
    // sprite stays flipped.
    auto at = [&](float fx, float fyFromTop) {
        Vec2 top = full.topLeft + (full.topRight - full.topLeft) * fx;
        Vec2 bottom = full.bottomLeft + (full.bottomRight - full.bottomLeft) * fx;
        return top + (bottom - top) * fyFromTop;
    };
    float x0 = shown.minX() / size.width, x1 = shown.maxX() / size.width;
    // Content y runs upward but these fractions count from the top: showing the lowest 30% gives
    // 0.7 to 1.
    float yTop = 1.f - shown.maxY() / size.height, yBottom = 1.f - shown.minY() / size.height;
    TextureCorners uv{at(x0, yTop), at(x0, yBottom), at(x1, yTop), at(x1, yBottom)};
    Color3B tint = color();
    Color3B spriteTint = sprite_->color();
    Color3B mixed{uint8_t(tint.r * spriteTint.r / 255), uint8_t(tint.g * spriteTint.g / 255),
                  uint8_t(tint.b * spriteTint.b / 255)};
    Quad quad = makeQuad(nodeToWorld, shown, uv, premultiply(mixed, displayedOpacity * sprite_->opacity() / 255.f));
    renderer.addQuads(sprite_->texture(), sprite_->blendFunc(), &quad, 1);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* action = new ProgressFromTo(duration, from, to);
    action->autorelease();
    return action;
}

// A target that is not a ProgressBar is left alone. From 20 to 80, t = 0.5 sets 50; a t beyond 1
// is held in range by setPercentage.
void ProgressFromTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(target())) bar->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
