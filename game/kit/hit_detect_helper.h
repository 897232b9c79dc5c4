// The pixel-exact hit test: does a point, given in a sprite's own content space, fall on a pixel
// the sprite actually draws?
//
// Bounding boxes are too coarse for irregular pictures (the horse's body, a garland), so the
// test draws the sprite into a one-pixel render target, shifted so that the point lands on
// that pixel, has the renderer execute its queue at once, and reads the pixel back inside the
// queue. Any non-zero channel counts as a hit; there is no alpha threshold.
//
//     engine::Vec2 local = body->convertToNodeSpace(toolPosition);
//     if (HitDetectHelper::hitTest(body, local)) ...
//
// A scene asking "is the picture drawn under this finger or tool?" uses drawsUnder() below,
// which hands hitTest the point that lands on the texel under a world point, whatever the
// sprite's scale and its parents' (the squeezed layer of a wide screen, a bob).
//
// What the answer depends on:
//   - the sprite's scale is kept (its rotation and skew are not): for scale (sx, sy) the texel
//     tested is (point.x / sx, point.y / sy);
//   - it is drawn with its own colour, opacity and visible children; invisible or at opacity 0
//     it never hits; a point outside the content rectangle never hits;
//   - the sprite is left exactly as found (position, anchor, rotation and skew restored), is not
//     re-parented, and nothing is added to the scene.
//
// The renderer merges consecutive quads by itself, so the engine has no sprite batch node: a
// sprite that shows one frame of an atlas (upright or stored turned in the atlas) is drawn as
// it is, through its own texture rectangle.
//
// Main thread only, outside the renderer's own queue execution (touch handlers, timers).
// The target and the helper node are made on the first call and kept for the process; a call
// allocates nothing else.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {
class Renderer;
class RenderTexture;
class Sprite;
}  // namespace engine

namespace game {

class HitDetectHelper {
public:
    HitDetectHelper() = delete;

    // The node that reads the pixel: visited after the tested sprite, it queues a command that
    // copies the framebuffer pixel at its pixel point into its buffer when the queue runs.
    class HitDetectHelperNode : public engine::Node {
    public:
        // A node reading at `point` (framebuffer pixels); null when it cannot be built.
        static HitDetectHelperNode* create(engine::Vec2 point);

        HitDetectHelperNode() = default;
        ~HitDetectHelperNode() override;

        // Stores the pixel point and resets the buffer.
        using engine::Node::init;
        bool init(engine::Vec2 point);
        // Not read yet, buffer all zero.
        void reset();

        // Draws nothing: queues the read command.
        void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
                  float displayedOpacity) override;
        // Marks the pixel read and reads one RGBA pixel at the pixel point (truncated to whole
        // pixels) from the framebuffer bound now.
        void readPixel();

        // Byte `index` of the pixel read (0 red, 1 green, 2 blue, 3 alpha). Logs "Assert failed:
        // Pixel not read yet." when no read has happened since the last reset (the byte is then
        // 0) and "Assert failed: Out of bounds." for an index above 3 (which returns 0).
        uint8_t getPixelValue(unsigned index) const;

        virtual bool getPixelRead() const { return pixelRead_; }
        virtual void setPixelRead(bool read) { pixelRead_ = read; }
        virtual engine::Vec2 getPixelPoint() const { return pixelPoint_; }
        virtual void setPixelPoint(engine::Vec2 point) { pixelPoint_ = point; }

    private:
        uint8_t pixelBuffer_[4] = {0, 0, 0, 0};
        bool pixelRead_ = false;
        engine::Vec2 pixelPoint_;
    };

    // True when the sprite draws a non-zero pixel at `point` of its content space.
    static bool hitTest(engine::Sprite* sprite, engine::Vec2 point);

    // Made on the first hitTest and kept (referenced) for the rest of the process.
    static engine::RenderTexture* _sharedRenderTexture;
    static HitDetectHelperNode* _helperNode;
};

// True when `sprite` draws a non-zero pixel at `worldPoint` (a point of the scene's world space:
// the screen in design points). The point is converted into the sprite's content space through
// all its parents, then multiplied by the sprite's own scale, which hitTest divides by again:
// the texel tested is the one drawn under the point.
bool drawsUnder(engine::Sprite* sprite, engine::Vec2 worldPoint);

}  // namespace game
