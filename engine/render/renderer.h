// The renderer: a queue of drawing commands filled while the scene is visited and executed on
// OpenGL ES 2.0.
//
// Alpha is premultiplied throughout: textures are premultiplied when loaded and vertex colours
// are premultiplied (r*a, g*a, b*a, a), so the default blend is {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}
// and a fade is just a smaller vertex colour. The erasing blend {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}
// removes destination coverage wherever a stamp has alpha.
//
// Quads are given in world (design) units and mapped to the framebuffer by the current
// projection. Consecutive quads with the same texture, blend and shader are merged into one draw
// call. Custom commands run a function in queue order, which is how render targets switch
// framebuffers and how a pixel is read back in the middle of a frame. The queue normally runs
// once at the end of a frame (`endFrame`), and `flush()` runs it at once whenever it is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace engine {

class Texture2D;
class ShaderProgram;

struct Vertex {
    Vec2 position;   // world units
    Color4B color;   // premultiplied
    float u = 0.f, v = 0.f;
};

struct Quad {
    Vertex topLeft, bottomLeft, topRight, bottomRight;
};

struct BlendFunc {
    uint32_t source = 0, destination = 0;
    bool operator==(const BlendFunc&) const = default;

    static const BlendFunc premultiplied;  // {ONE, ONE_MINUS_SRC_ALPHA}: the default
    static const BlendFunc additive;       // {ONE, ONE}
    static const BlendFunc erase;          // {ZERO, ONE_MINUS_SRC_ALPHA}
};

// Premultiplies a byte colour for use as a vertex colour.
Color4B premultiply(Color3B color, float alpha01);

// What the renderer executed while a capture was attached (`Renderer::setCapture`), in order:
// every framebuffer pass and every batch drawn, with the batch's vertices, GL texture name and
// blend. A benchmark replays it with plain GL; a test reads it. What a custom command does
// (a clear inside a render target, a pixel read) is not seen, only counted.
struct FrameCapture {
    // A framebuffer bound with its viewport and projection: the frame's start, a render target
    // begun, or the return to the target before.
    struct Pass {
        uint32_t framebuffer = 0;
        int x = 0, y = 0, width = 0, height = 0;
        AffineTransform projection;
        bool cleared = false;  // cleared to `clearColor` (premultiplied) as the frame began
        Color4F clearColor;
    };
    // One run of quads sharing texture, blend and shader, as the renderer drew it.
    struct Batch {
        uint32_t texture = 0;  // GL texture name
        uint32_t program = 0;  // GL program name
        BlendFunc blend;
        size_t firstQuad = 0, quadCount = 0;  // in `quads`
        size_t pass = 0;                      // in `passes`: where it was drawn
    };

    std::vector<Quad> quads;
    std::vector<Pass> passes;
    std::vector<Batch> batches;
    int drawCalls = 0;  // draw calls issued: one per batch, or its slices when it is very long
    int customs = 0;    // custom commands run
    int flushes = 0;    // times the queue was executed

    void clear();
};

class Renderer {
public:
    // Makes the renderer for the context that is current; `framebufferPixels` is the size of
    // the default framebuffer (window or pbuffer).
    explicit Renderer(Size framebufferPixels);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer made last and still alive: render targets and the game use it from touch
    // handlers, which have no renderer at hand.
    static Renderer* current();

    // The design area that fills the default framebuffer (exact fit); defaults to the
    // framebuffer size in pixels.
    void setDesignSize(Size design);
    Size designSize() const { return designSize_; }
    void setFramebufferSize(Size pixels);
    Size framebufferSize() const { return framebufferSize_; }
    // Frames go into `framebuffer` (of `pixels` size) instead of the context's own; a headless
    // host draws its window into a render target this way. 0 returns to the context's own.
    void setDefaultFramebuffer(uint32_t framebuffer, Size pixels);
    uint32_t defaultFramebuffer() const { return defaultFramebuffer_; }

    // Starts a frame: runs finished background work's call-backs, clears the default
    // framebuffer to `clear` and zeroes this frame's draw-call count.
    void beginFrame(Color4F clear = {0.f, 0.f, 0.f, 1.f});
    // Executes the queue and closes the frame's statistics.
    void endFrame();

    // Queues quads; consecutive quads with the same texture, blend and shader share a draw call.
    // A null texture draws with a plain white texture (solid colour quads).
    void addQuads(Texture2D* texture, BlendFunc blend, const Quad* quads, size_t count,
                  ShaderProgram* shader = nullptr);
    // Queues a function that runs in order when the queue executes.
    void addCustom(std::function<void()> command);
    // Executes everything queued so far, now.
    void flush();

    // Records everything executed from now on into `capture` (not owned) until it is set to
    // null; off by default, and then it costs one pointer test per batch and per pass.
    void setCapture(FrameCapture* capture) { capture_ = capture; }

    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    int drawCallsThisFrame() const { return drawCallsThisFrame_; }
    size_t queuedCommandCount() const { return commands_.size(); }

    // ---- Used by commands while the queue executes ----

    // The world-to-clip mapping in force for the framebuffer being drawn into.
    const AffineTransform& projection() const { return state_.projection; }
    // Binds another framebuffer with its viewport and projection; `popTarget` returns to the
    // previous one.
    void pushTarget(uint32_t framebuffer, int viewportX, int viewportY, int viewportWidth,
                    int viewportHeight, const AffineTransform& projection);
    void popTarget();
    // The projection that maps the design area onto the default framebuffer.
    AffineTransform designProjection() const;

    // Reads pixels (RGBA bytes, bottom row first) from the framebuffer bound now.
    static void readPixels(int x, int y, int width, int height, uint8_t* rgba);
    // Reads the whole frame (the default framebuffer) after a flush; rows top first, straight
    // alpha.
    std::vector<uint8_t> readFrame();

    ShaderProgram* defaultShader() const { return defaultShader_; }

    // Makes the vertex and index buffers again in the context current now, after the old one
    // was lost (its shader is a ShaderProgram and comes back with the others).
    void reloadBuffers();

private:
    struct Command {
        enum class Kind { Quads, Custom } kind;
        Texture2D* texture;
        ShaderProgram* shader;
        BlendFunc blend;
        size_t firstQuad, quadCount;
        size_t customIndex;
    };
    struct TargetState {
        uint32_t framebuffer = 0;
        int x = 0, y = 0, width = 0, height = 0;
        AffineTransform projection;
    };

    void makeBuffers();
    void drawBatch(const Command& command);
    void applyTarget(const TargetState& state);
    void capturePass(const TargetState& state);

    Size framebufferSize_;
    Size designSize_;
    uint32_t defaultFramebuffer_ = 0;
    std::vector<Command> commands_;
    std::vector<Quad> quads_;
    std::vector<std::function<void()>> customs_;
    std::vector<TargetState> targetStack_;
    TargetState state_;
    bool executing_ = false;
    size_t nextCommand_ = 0;
    int drawCallsThisFrame_ = 0;
    int drawCallsLastFrame_ = 0;
    ShaderProgram* defaultShader_ = nullptr;
    uint32_t vertexBuffer_ = 0, indexBuffer_ = 0;
    ShaderProgram* boundShader_ = nullptr;
    uint32_t boundTexture_ = 0;
    BlendFunc boundBlend_{};
    Renderer* previousCurrent_ = nullptr;
    FrameCapture* capture_ = nullptr;
};

}  // namespace engine
