#include "game/kit/hit_detect_helper.h"

#include <cstring>

#include "engine/base/log.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace game {

engine::RenderTexture* HitDetectHelper::_sharedRenderTexture = nullptr;
HitDetectHelper::HitDetectHelperNode* HitDetectHelper::_helperNode = nullptr;

namespace {

// The two checks of getPixelValue: the message, then where it failed.
void reportFailedCheck(const char* message, int line) {
    engine::logError("Assert failed: %s", message);
    engine::logError("Assertion failed in hit_detect_helper.cpp, function getPixelValue, line %d", line);
}

}  // namespace

// ---- the helper node -------------------------------------------------------------------------

HitDetectHelper::HitDetectHelperNode* HitDetectHelper::HitDetectHelperNode::create(engine::Vec2 point) {
    auto* node = new HitDetectHelperNode();
    if (!node->init(point)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

HitDetectHelper::HitDetectHelperNode::~HitDetectHelperNode() = default;

bool HitDetectHelper::HitDetectHelperNode::init(engine::Vec2 point) {
    pixelPoint_ = point;
    reset();
    return engine::Node::init();
}

void HitDetectHelper::HitDetectHelperNode::reset() {
    pixelRead_ = false;
    std::memset(pixelBuffer_, 0, sizeof pixelBuffer_);
}

void HitDetectHelper::HitDetectHelperNode::draw(engine::Renderer& renderer, const engine::AffineTransform&, float) {
    // Runs in queue order, so after the drawing queued before this node was visited.
    renderer.addCustom([this] { readPixel(); });
}

void HitDetectHelper::HitDetectHelperNode::readPixel() {
    pixelRead_ = true;
    engine::Renderer::readPixels(static_cast<int>(pixelPoint_.x), static_cast<int>(pixelPoint_.y), 1, 1, pixelBuffer_);
}

uint8_t HitDetectHelper::HitDetectHelperNode::getPixelValue(unsigned index) const {
    if (!pixelRead_) reportFailedCheck("Pixel not read yet.", __LINE__);
    if (index > 3) {
        reportFailedCheck("Out of bounds.", __LINE__);
        return 0;
    }
    return pixelBuffer_[index];
}

// ---- the test --------------------------------------------------------------------------------

bool HitDetectHelper::hitTest(engine::Sprite* sprite, engine::Vec2 point) {
    engine::Renderer* renderer = engine::Renderer::current();
    if (!sprite || !renderer) return false;

    // 1. The one-pixel target: the whole window mapped onto a window-sized viewport of which
    // the target holds the lower-left pixel, under the projection in force. The viewport is
    // set on every call, so a window that changed size since the first call is still mapped
    // right.
    if (!_sharedRenderTexture) {
        _sharedRenderTexture = engine::RenderTexture::create(1, 1);
        if (!_sharedRenderTexture) return false;
        _sharedRenderTexture->retain();
        _sharedRenderTexture->setKeepMatrix(true);
    }
    const engine::Size points = renderer->designSize();
    const engine::Size pixels = renderer->framebufferSize();
    _sharedRenderTexture->setVirtualViewport({0.f, 0.f}, engine::Rect(0.f, 0.f, points.width, points.height),
                                             engine::Rect(0.f, 0.f, pixels.width, pixels.height));

    // 2. The reader, with no stale pixel.
    if (_helperNode) {
        _helperNode->reset();
    } else {
        _helperNode = HitDetectHelperNode::create({0.f, 0.f});
        if (!_helperNode) return false;
        _helperNode->retain();
    }

    // 3. Cleared to transparent black.
    _sharedRenderTexture->beginWithClear(0.f, 0.f, 0.f, 0.f);

    // 5-6. The point of interest onto the window origin, rotation and skew neutralised, the
    // scale kept.
    const engine::Vec2 position = sprite->position();
    const engine::Vec2 anchor = sprite->anchorPoint();
    const float rotationX = sprite->rotationSkewX(), rotationY = sprite->rotationSkewY();
    const float skewX = sprite->skewX(), skewY = sprite->skewY();
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(-point.x, -point.y);
    sprite->setRotationSkewX(0.f);
    sprite->setRotationSkewY(0.f);
    sprite->setSkewX(0.f);
    sprite->setSkewY(0.f);

    // 7. Drawn as a root node, then the read.
    sprite->visit(*renderer, engine::AffineTransform::identity(), 1.f);
    _helperNode->visit(*renderer, engine::AffineTransform::identity(), 1.f);

    // 8. Left as found.
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setRotationSkewX(rotationX);
    sprite->setRotationSkewY(rotationY);
    sprite->setSkewX(skewX);
    sprite->setSkewY(skewY);

    // 9. Executed now, not at the end of the frame.
    _sharedRenderTexture->end();
    renderer->flush();

    // 10. Any non-zero channel is a hit.
    for (unsigned channel = 0; channel < 4; ++channel)
        if (_helperNode->getPixelValue(channel) != 0) return true;
    return false;
}

bool drawsUnder(engine::Sprite* sprite, engine::Vec2 worldPoint) {
    if (!sprite) return false;
    const engine::Vec2 local = sprite->convertToNodeSpace(worldPoint);
    return HitDetectHelper::hitTest(sprite, {local.x * sprite->scaleX(), local.y * sprite->scaleY()});
}

}  // namespace game
