// An image on screen: a texture (or a rectangle of one, possibly stored turned in an atlas),
// tinted by the node's colour and opacity, flipped on either axis, drawn with a blend function.
// The content size is the size of the texture rectangle; the anchor is the centre.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture2D;

// The four texture coordinates of a rectangle drawn upright.
struct TextureCorners {
    Vec2 topLeft, bottomLeft, topRight, bottomRight;
};

// Builds a quad for the content rectangle `rect` (content space) through `nodeToWorld`.
Quad makeQuad(const AffineTransform& nodeToWorld, Rect rect, const TextureCorners& uv, Color4B color);

class Sprite : public Node {
public:
    // An empty sprite that draws nothing until it is given a texture.
    static Sprite* create();
    // From an image file. A missing or broken file is logged by name and gives an empty sprite,
    // so the scene still builds.
    static Sprite* create(const std::string& fileName);
    // From a texture, optionally a rectangle of it in pixels (origin top-left of the image);
    // `rotated` means the rectangle is stored turned 90 degrees clockwise in the texture, so it
    // occupies rect.size with width and height exchanged.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, Rect rect, bool rotated = false);

    Sprite();
    ~Sprite() override;

    // Changes the image by file name: the whole new image becomes the texture rectangle and the
    // content size. A missing file is logged and the sprite keeps its current image; false then.
    bool setTexture(const std::string& fileName);
    // Null leaves the sprite empty.
    void setTexture(Texture2D* texture);
    Texture2D* texture() const { return texture_.get(); }

    void setTextureRect(Rect rect, bool rotated = false);
    void setTextureRect(Rect rect, bool rotated, Size contentSize);

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

    // The texture coordinates the sprite draws with (after rotation and flips).
    TextureCorners textureCorners() const;

private:
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    bool rotated_ = false;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied;
};

}  // namespace engine
