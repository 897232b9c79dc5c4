/*
 * Draws a rectangle of a texture as one quad. The setters record the texture, its rectangle in
 * pixels and the content size; draw combines them with the node's transform, colour and opacity
 * and hands the quad to the renderer's queue. Setting a texture selects its whole area, so a
 * smaller rectangle has to be set afterwards.
 */
#include "engine/render/sprite.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine {

// The rectangle's y axis points up, so the top corners use maxY. Each corner is transformed by
// itself, which keeps rotation and skew exact.
Quad makeQuad(const AffineTransform& t, Rect r, const TextureCorners& uv, Color4B color) {
    Quad q;
    q.topLeft = {t.apply({r.minX(), r.maxY()}), color, uv.topLeft.x, uv.topLeft.y};
    q.bottomLeft = {t.apply({r.minX(), r.minY()}), color, uv.bottomLeft.x, uv.bottomLeft.y};
    q.topRight = {t.apply({r.maxX(), r.maxY()}), color, uv.topRight.x, uv.topRight.y};
    q.bottomRight = {t.apply({r.maxX(), r.minY()}), color, uv.bottomRight.x, uv.bottomRight.y};
    return q;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }
Sprite::~Sprite() = default;

Sprite* Sprite::create() { return createNode<Sprite>(); }

// A file that does not load still yields a sprite, one without a texture, which draw skips.
Sprite* Sprite::create(const std::string& fileName) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(fileName);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, Rect rect, bool rotated) {
    Sprite* sprite = create();
    if (!sprite) return nullptr;
    // Assigned directly, since setTexture would first select the whole texture.
    sprite->texture_ = RefPtr<Texture2D>(texture);
    sprite->setTextureRect(rect, rotated);
    return sprite;
}

// On failure the previous texture and rectangle stay as they were.
bool Sprite::setTexture(const std::string& fileName) {
    Texture2D* texture = TextureCache::shared().load(fileName);
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = RefPtr<Texture2D>(texture);
    if (texture) setTextureRect(Rect(0, 0, float(texture->width()), float(texture->height())), false);
    else setTextureRect(Rect(), false);
}

// The rectangle's size is that of the upright image even when rotated: a 30 by 20 image stored
// turned covers 20 by 30 pixels of the atlas.
void Sprite::setTextureRect(Rect rect, bool rotated) { setTextureRect(rect, rotated, rect.size); }

// A content size other than the rectangle's stretches the image, because draw sizes the quad by
// content.
void Sprite::setTextureRect(Rect rect, bool rotated, Size contentSize) {
    textureRect_ = rect;
    rotated_ = rotated;
    setContentSize(contentSize);
}

TextureCorners Sprite::textureCorners() const {
    TextureCorners c;
    // Without a usable texture size the default corners are returned, which avoids dividing by
    // zero.
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return c;
    float tw = float(texture_->width()), th = float(texture_->height());
    const Rect& r = textureRect_;
    if (!rotated_) {
        float left = r.minX() / tw, right = r.maxX() / tw;
        float top = r.minY() / th, bottom = r.maxY() / th;
        c = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    } else {
        // Stored turned clockwise: the image's left edge is the atlas area's top edge.
        float left = r.minX() / tw, right = (r.minX() + r.size.height) / tw;
        float top = r.minY() / th, bottom = (r.minY() + r.size.width) / th;
        // For that 30 by 20 image at the origin of a 100 by 100 atlas, right is 0.2 and bottom
        // 0.3: the image's top left is read at (0.2, 0) and its bottom left at (0, 0).
        c = {{right, top}, {left, top}, {right, bottom}, {left, bottom}};
    }
    // The corners are named after the upright image by now, so flips follow its own axes whether
    // or not it is stored turned.
    if (flippedX_) {
        std::swap(c.topLeft, c.topRight);
        std::swap(c.bottomLeft, c.bottomRight);
    }
    if (flippedY_) {
        std::swap(c.topLeft, c.bottomLeft);
        std::swap(c.topRight, c.bottomRight);
    }
    return c;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    if (!texture_ || displayedOpacity <= 0.f) return;
    Size size = contentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    Quad quad = makeQuad(nodeToWorld, Rect(0, 0, size.width, size.height), textureCorners(),
                         premultiply(color(), displayedOpacity));
    renderer.addQuads(texture_.get(), blend_, &quad, 1);
}

}  // namespace engine
