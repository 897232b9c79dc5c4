// A render target: an RGBA texture (8 bits a channel, transparent when made) that nodes can be
// drawn into, shown in the scene like a sprite (centred on its position), and saved as a PNG.
//
// Drawing into it goes through the renderer's queue like everything else: begin() queues the
// switch to the target, the nodes visited afterwards queue their drawing, end() queues the
// switch back. The queue runs at the end of the frame, or at once with Renderer::flush().
//
//     target->beginWithClear(0, 0, 0, 0);
//     node->visit(*Renderer::current(), AffineTransform::identity(), 1.f);   // or target->draw(node)
//     target->end();
//     Renderer::current()->flush();   // when the result is needed now
//
// Projection while drawing into it: by default its own, one world unit per target pixel with
// the origin at the target's bottom-left; with keepMatrix(true) the projection in force when the
// target begins. A virtual viewport makes the target a window onto a larger viewport: the
// design rectangle `fullRect` maps onto `fullViewport` (pixels), of which the target holds the
// pixels from `textureOrigin` on. With keepMatrix the projection in force is used instead of
// the mapping of `fullRect`.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/png_io.h"
#include "engine/scene/node.h"

namespace engine {

class Texture2D;

class RenderTexture : public Node {
public:
    // Null (and a log line) when the size is not positive or the GPU cannot make the target.
    static RenderTexture* create(int width, int height);

    RenderTexture();
    ~RenderTexture() override;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Texture2D* texture() const { return texture_.get(); }
    uint32_t framebuffer() const { return framebuffer_; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole target to the colour (queued like drawing).
    void clear(float r, float g, float b, float a);
    // Queues `node` drawn as a root (identity parent transform, full opacity). Call between
    // begin() and end().
    void drawNode(Node* node);
    // Queues `node` drawn as a root once at each of the `count` positions, in order (a brush
    // stamped along a stroke); the node is left at the last one. Nothing is allocated per
    // position: consecutive draws of one sprite merge into one batch. Call between begin() and
    // end().
    void drawNodeAt(Node* node, const Vec2* positions, size_t count);

    void setKeepMatrix(bool keep) { keepMatrix_ = keep; }
    void setVirtualViewport(Vec2 textureOrigin, Rect fullRect, Rect fullViewport);

    // Reads the target's pixels now (flushes the queue first): rows top first, straight alpha.
    Image readPixels();

    // Saves the target as a PNG with alpha at `path`. The pixels are taken when the queue runs
    // (so everything drawn before the call is in the picture), the file is written on a
    // background thread, and `done(ok, path)` runs afterwards on the main thread at the start of
    // a later frame, once the file is complete (or the write failed: ok false and a log line).
    using SaveCallback = std::function<void(bool ok, const std::string& path)>;
    void saveToFile(const std::string& path, SaveCallback done = nullptr);
    // Blocks until every save has been written (their call-backs still run on the next frame).
    static void waitForPendingSaves();

    // Shown like a sprite: the texture over the content rectangle.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

    // ---- a lost GL context ----
    // Reads every live target's contents into memory (after running the queue), so that they
    // survive the context: what the app does on its way to the background.
    static void preserveAll();
    // Drops the copies preserveAll kept, when the context survived.
    static void discardPreservedAll();
    // Makes every live target's framebuffer again in the context current now, around its
    // texture (which Texture2D::reloadAll has filled with the kept contents). A renderer that
    // drew its frames into a target's old framebuffer draws into the new one.
    static void reloadAll();

private:
    bool initTarget(int width, int height);
    bool attachFramebuffer();
    static std::set<RenderTexture*>& live();
    void queueBegin(bool clear, float r, float g, float b, float a);

    int width_ = 0, height_ = 0;
    uint32_t framebuffer_ = 0;
    RefPtr<Texture2D> texture_;
    bool keepMatrix_ = false;
    bool virtualViewport_ = false;
    Vec2 textureOrigin_;
    Rect fullRect_, fullViewport_;
    int depth_ = 0;  // begin/end nesting, for a warning on unbalanced use
};

}  // namespace engine
