/*
 * Collects quads and functions in one ordered queue and plays it back on OpenGL ES, batching
 * neighbours that share texture, blend and shader. Adding to the queue touches no GL state;
 * flush() walks it, sending quad runs to drawBatch() and calling the custom functions, which may
 * switch framebuffers through pushTarget() and popTarget(). The target state in force supplies the
 * projection at the moment a batch is drawn, not when it was queued. A frame is beginFrame(),
 * queueing, then endFrame(), and the GL calls need the renderer's context to be current.
 */
#include "engine/render/renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/render/graphics_lifetime.h"
#include "engine/render/main_thread_tasks.h"
#include "engine/render/png_io.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

#ifdef GAME_SANITIZER_BUILD
// A sanitizer build has the software rasteriser (llvmpipe) draw on the drawing thread itself. Its
// own threads would outlive the frame loop, since the display stays initialised until the process
// ends, and the leak checker's tracer, which stops every thread at exit, crashes on them; under the
// thread sanitizer they are code it cannot see into. Set before main runs, while the process has
// one thread, so that it holds for every program that draws, however it was started: here, beside
// the renderer that every one of them links, whether it draws headless or in a window.
[[maybe_unused]] const bool rasteriserOnTheDrawingThread = ::setenv("LP_NUM_THREADS", "0", 1) == 0;
#endif

}  // namespace
namespace {

// 16-bit indices address 65536 vertices: a longer batch is drawn in slices of this many quads.
constexpr size_t kQuadsPerDraw = 16384;

Renderer* currentRenderer = nullptr;

// GL takes the matrix column by column: (a, b) and (c, d) are the first two columns and the
// translation sits in the fourth, so x becomes a*x + c*y + tx. ES 2.0 accepts only GL_FALSE for
// the transpose argument.
void uploadProjection(int location, const AffineTransform& t) {
    const float m[16] = {t.a, t.b, 0.f, 0.f, t.c, t.d, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, t.tx, t.ty, 0.f, 1.f};
    glUniformMatrix4fv(location, 1, GL_FALSE, m);
}

}  // namespace

const BlendFunc BlendFunc::premultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::additive{GL_ONE, GL_ONE};
// The source colour is ignored and only its alpha counts: a stamp with alpha 0.25 leaves 75% of
// the destination's colour and alpha.
const BlendFunc BlendFunc::erase{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};

// Adding 0.5 before the cast rounds to the nearest byte: red 200 at alpha 0.5 gives 100, and the
// alpha byte is 128. Clamping keeps the products within 0 to 255.
Color4B premultiply(Color3B color, float alpha01) {
    float a = std::clamp(alpha01, 0.f, 1.f);
    return {uint8_t(color.r * a + 0.5f), uint8_t(color.g * a + 0.5f), uint8_t(color.b * a + 0.5f),
            uint8_t(255.f * a + 0.5f)};
}

// Clearing in the middle of a frame is allowed: drawBatch() records the pass in force again when
// it finds no passes.
void FrameCapture::clear() {
    quads.clear();
    passes.clear();
    batches.clear();
    drawCalls = customs = flushes = 0;
}

Renderer::Renderer(Size framebufferPixels) : framebufferSize_(framebufferPixels), designSize_(framebufferPixels) {
    defaultShader_ = ShaderProgram::createDefault();
    makeBuffers();
    installGraphicsLifetime();
    commands_.reserve(1024);
    quads_.reserve(4096);
    // The state is filled in here so that pushTarget() has something to save even before the first
    // beginFrame().
    state_ = {0, 0, 0, int(framebufferSize_.width), int(framebufferSize_.height), designProjection()};
    // Each renderer remembers the one it displaced, and the destructor puts that one back if this
    // is still the current one.
    previousCurrent_ = currentRenderer;
    currentRenderer = this;
}

Renderer::~Renderer() {
    if (currentRenderer == this) currentRenderer = previousCurrent_;
    if (defaultShader_) defaultShader_->release();
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

Renderer* Renderer::current() { return currentRenderer; }

// The indices never change, so they are built once for the longest slice. Corners follow the order
// of Quad's members (0 top left, 1 bottom left, 2 top right, 3 bottom right), giving two triangles
// that share the edge 1-2. The last quad, 16383, starts at vertex 65532 and ends at 65535, the
// largest 16-bit index.
void Renderer::makeBuffers() {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    std::vector<uint16_t> indices(kQuadsPerDraw * 6);
    for (size_t q = 0; q < kQuadsPerDraw; ++q) {
        uint16_t base = uint16_t(q * 4);
        const uint16_t pattern[6] = {0, 1, 2, 2, 1, 3};
        for (int i = 0; i < 6; ++i) indices[q * 6 + i] = uint16_t(base + pattern[i]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
}

void Renderer::reloadBuffers() {
    // The old buffers died with the old context; nothing is bound in the new one.
    vertexBuffer_ = indexBuffer_ = 0;
    makeBuffers();
    // The new context may hand out the same names again, so a remembered binding could match by
    // accident and skip a bind that is needed.
    boundShader_ = nullptr;
    boundTexture_ = 0;
    boundBlend_ = {};
}

// A size that is not positive is ignored, which keeps the division in designProjection() valid.
// While a render target is pushed its own projection stays in force, and beginFrame() picks up the
// new size. Quads already queued are drawn with the new mapping if it is in force when the queue
// runs.
void Renderer::setDesignSize(Size design) {
    if (design.width > 0 && design.height > 0) designSize_ = design;
    if (targetStack_.empty()) state_.projection = designProjection();
}

// Only the bookkeeping changes here; the framebuffer is bound by the next beginFrame().
void Renderer::setDefaultFramebuffer(uint32_t framebuffer, Size pixels) {
    defaultFramebuffer_ = framebuffer;
    setFramebufferSize(pixels);
    if (targetStack_.empty()) state_.framebuffer = framebuffer;
}

void Renderer::setFramebufferSize(Size pixels) {
    framebufferSize_ = pixels;
    if (targetStack_.empty()) {
        state_.width = int(pixels.width);
        state_.height = int(pixels.height);
    }
}

// Scales first, then shifts: with a design width of 800, x = 0 maps to -1, 400 to 0 and 800 to 1.
AffineTransform Renderer::designProjection() const {
    return AffineTransform::translation(-1.f, -1.f) *
           AffineTransform::scaling(2.f / designSize_.width, 2.f / designSize_.height);
}

void Renderer::beginFrame(Color4F clear) {
    // Call-backs run before the target state is reset and the screen cleared, so what they queue
    // is drawn into this frame unless they flush it themselves.
    MainThreadTasks::runPending();
    drawCallsThisFrame_ = 0;
    // A target left pushed by an unbalanced begin does not carry over into the new frame.
    targetStack_.clear();
    state_ = {defaultFramebuffer_, 0, 0, int(framebufferSize_.width), int(framebufferSize_.height), designProjection()};
    applyTarget(state_);
    // The framebuffer holds premultiplied colour, so the clear colour is multiplied too: red at
    // alpha 0.5 clears to (0.5, 0, 0, 0.5).
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    // Only colour: nothing draws with depth or stencil, so clearing them would be wasted fill.
    glClear(GL_COLOR_BUFFER_BIT);
    if (capture_) {
        if (capture_->passes.empty()) capturePass(state_);
        FrameCapture::Pass& pass = capture_->passes.back();
        pass.cleared = true;
        pass.clearColor = {clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a};
    }
}

void Renderer::endFrame() {
    flush();
    drawCallsLastFrame_ = drawCallsThisFrame_;
}

// The vertices are copied, so the caller's array may go at once, but texture and shader are kept
// as plain pointers and must live until the queue has run.
void Renderer::addQuads(Texture2D* texture, BlendFunc blend, const Quad* quads, size_t count, ShaderProgram* shader) {
    if (!quads || count == 0) return;
    if (!texture) texture = Texture2D::white();
    if (!shader) shader = defaultShader_;
    if (!texture || !shader) return;
    size_t first = quads_.size();
    quads_.insert(quads_.end(), quads, quads + count);
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // While the queue runs, the last command may already have been taken for execution; quads
        // added to it then would not be drawn, so a new command is started.
        bool pending = commands_.size() > nextCommand_;
        // The ranges must also touch: a run of 3 quads from index 0 grows to 5 when 2 more arrive
        // at index 3.
        if (pending && last.kind == Command::Kind::Quads && last.texture == texture && last.shader == shader &&
            last.blend == blend && last.firstQuad + last.quadCount == first) {
            last.quadCount += count;
            return;
        }
    }
    commands_.push_back({Command::Kind::Quads, texture, shader, blend, first, count, 0});
}

void Renderer::addCustom(std::function<void()> command) {
    if (!command) return;
    customs_.push_back(std::move(command));
    commands_.push_back({Command::Kind::Custom, nullptr, nullptr, {}, 0, 0, customs_.size() - 1});
}

void Renderer::flush() {
    // A command that asks for a flush while the queue runs is already being served: whatever it
    // queued is executed by the loop below.
    if (executing_) return;
    executing_ = true;
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(ShaderProgram::kPosition);
    glEnableVertexAttribArray(ShaderProgram::kColor);
    glEnableVertexAttribArray(ShaderProgram::kTexCoord);
    glActiveTexture(GL_TEXTURE0);
    boundShader_ = nullptr;
    boundTexture_ = 0;
    boundBlend_ = {};
    if (capture_) ++capture_->flushes;
    for (nextCommand_ = 0; nextCommand_ < commands_.size();) {
        // Copied, because a custom function may queue more commands and make the vector
        // reallocate. The size is read afresh on each turn, so those commands run in this same
        // loop.
        Command command = commands_[nextCommand_++];
        if (command.kind == Command::Kind::Quads) {
            drawBatch(command);
        } else {
            // Moved out for the same reason: the function may add to customs_ while it is running.
            std::function<void()> function = std::move(customs_[command.customIndex]);
            function();
            if (capture_) ++capture_->customs;
            // The function may have changed GL state behind our back.
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
            boundShader_ = nullptr;
            boundTexture_ = 0;
            boundBlend_ = {};
        }
    }
    commands_.clear();
    quads_.clear();
    customs_.clear();
    nextCommand_ = 0;
    executing_ = false;
}

void Renderer::drawBatch(const Command& command) {
    if (command.shader != boundShader_) {
        glUseProgram(command.shader->program());
        glUniform1i(command.shader->textureLocation(), 0);
        boundShader_ = command.shader;
    }
    // Uploaded for each batch, since a uniform belongs to its program and a custom command may
    // have switched the target since that program was last used.
    uploadProjection(command.shader->projectionLocation(), state_.projection);
    if (command.texture->name() != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, command.texture->name());
        boundTexture_ = command.texture->name();
    }
    if (!(command.blend == boundBlend_)) {
        glBlendFunc(command.blend.source, command.blend.destination);
        boundBlend_ = command.blend;
    }
    if (capture_) {
        // A capture attached between passes sees the one in force first.
        if (capture_->passes.empty()) capturePass(state_);
        capture_->batches.push_back({command.texture->name(), command.shader->program(), command.blend,
                                     capture_->quads.size(), command.quadCount, capture_->passes.size() - 1});
        const Quad* first = quads_.data() + command.firstQuad;
        capture_->quads.insert(capture_->quads.end(), first, first + command.quadCount);
        capture_->drawCalls += int((command.quadCount + kQuadsPerDraw - 1) / kQuadsPerDraw);
    }
    // Each slice is uploaded to the start of the buffer, so its indices begin at 0 again: 40000
    // quads go out as 16384, 16384 and 7232.
    for (size_t done = 0; done < command.quadCount; done += kQuadsPerDraw) {
        size_t count = std::min(kQuadsPerDraw, command.quadCount - done);
        const Quad* first = quads_.data() + command.firstQuad + done;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Quad)), first, GL_STREAM_DRAW);
        // The pointers are offsets into the bound vertex buffer, and colour bytes are normalised
        // so that 255 reaches the shader as 1.0.
        glVertexAttribPointer(ShaderProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(ShaderProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCallsThisFrame_;
    }
}

void Renderer::applyTarget(const TargetState& state) {
    glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
    glViewport(state.x, state.y, state.width, state.height);
    if (capture_) capturePass(state);
}

void Renderer::capturePass(const TargetState& state) {
    capture_->passes.push_back({state.framebuffer, state.x, state.y, state.width, state.height, state.projection});
}

// Takes effect on GL immediately, so it belongs inside a queued custom command; called while
// queueing, it would also redirect quads that were queued earlier. Targets nest, each push saving
// the whole state for its popTarget().
void Renderer::pushTarget(uint32_t framebuffer, int viewportX, int viewportY, int viewportWidth, int viewportHeight,
                          const AffineTransform& projection) {
    targetStack_.push_back(state_);
    state_ = {framebuffer, viewportX, viewportY, viewportWidth, viewportHeight, projection};
    applyTarget(state_);
}

void Renderer::popTarget() {
    if (targetStack_.empty()) {
        logWarning("render target ended more often than it began");
        return;
    }
    state_ = targetStack_.back();
    targetStack_.pop_back();
    applyTarget(state_);
}

// `rgba` must have room for width * height * 4 bytes.
void Renderer::readPixels(int x, int y, int width, int height, uint8_t* rgba) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

std::vector<uint8_t> Renderer::readFrame() {
    flush();
    int w = int(framebufferSize_.width), h = int(framebufferSize_.height);
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebuffer_);
    readPixels(0, 0, w, h, pixels.data());
    // Returns to the target in force, which may be a pushed one, so that later drawing lands where
    // the state says it does.
    glBindFramebuffer(GL_FRAMEBUFFER, state_.framebuffer);
    // GL delivers the bottom row first with premultiplied colour; the rows are flipped and the
    // alpha divided out to give an ordinary image.
    flipRows(pixels, w, h);
    unpremultiplyAlpha(pixels);
    return pixels;
}

}  // namespace engine
