/*
 * Replays a captured frame with bare GLES2 calls. prepare() builds the GL objects, copies the
 * frame's quads and turns its passes and batches into `passes_`, a list in drawing order whose
 * runs are ranges of those quads. draw() uploads the quads and walks that list, while finish(),
 * blankLastPass() and readLastPass() work on the framebuffer of its last entry. They take that
 * entry without looking, so prepare() must have returned true before them.
 */
#include "bench/game/plain_gl_floor.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace frame_bench {
namespace {

// 16-bit indices reach 65536 vertices: the vertex pointers move on every 16384 quads.
constexpr size_t kQuadsPerWindow = 16384;

// Attribute slots shared by prepare(), which ties them to the shader's names, and by draw() and
// pointAttributesAt(), which use them without asking the program.
constexpr GLuint kPosition = 0, kColor = 1, kTexCoord = 2;

const char* const kVertexShader = R"(attribute vec2 position;
attribute vec4 color;
attribute vec2 texCoord;
uniform mat4 projection;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_Position = projection * vec4(position, 0.0, 1.0);
    vColor = color;
    vTexCoord = texCoord;
})";

const char* const kFragmentShader = R"(precision mediump float;
uniform sampler2D image;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(image, vTexCoord) * vColor;
})";

// Returns 0 on failure, with the compiler's log in `error` (cut to 511 characters) and the shader
// already deleted, so the caller has nothing to release for it.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("floor shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// GL reads the 16 values column by column: (a, b) and (c, d) are the first two columns and (tx,
// ty) the last, which gives x' = a*x + c*y + tx. `m` is a reference to an array, so `sizeof m` is
// the full 64 bytes and not the size of a pointer.
void toMatrix(const engine::AffineTransform& t, float (&m)[16]) {
    const float values[16] = {t.a, t.b, 0.f, 0.f, t.c, t.d, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, t.tx, t.ty, 0.f, 1.f};
    std::memcpy(m, values, sizeof m);
}

// Makes index 0 mean the first vertex of `firstQuad`. The pointers are byte offsets into whatever
// buffer is bound to GL_ARRAY_BUFFER at the time of the call, so the vertex buffer must be bound
// first.
void pointAttributesAt(size_t firstQuad) {
    const size_t base = firstQuad * sizeof(engine::Quad);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(base + offsetof(engine::Vertex, position)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(base + offsetof(engine::Vertex, color)));
    // Two floats are read from `u` on: `u` itself and the one that follows it in the vertex.
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(base + offsetof(engine::Vertex, u)));
}

}  // namespace

// Deletes only what the floor made: textures found through a captured framebuffer are not in
// `ownTextures_` and stay. The checks for 0 cover a prepare() that stopped part way.
PlainGlFloor::~PlainGlFloor() {
    for (auto [captured, own] : framebuffers_) glDeleteFramebuffers(1, &own);
    if (!ownTextures_.empty()) glDeleteTextures(GLsizei(ownTextures_.size()), ownTextures_.data());
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

// Returns the floor's framebuffer standing for `captured`, or 0 with `error`. The size is used
// only when a texture has to be made. Whatever was bound to GL_FRAMEBUFFER is replaced, which is
// why prepare() saves the binding.
uint32_t PlainGlFloor::framebufferFor(uint32_t captured, int width, int height, std::string& error) {
    // One framebuffer for each captured one: a later pass into the same target then draws over the
    // earlier pixels, and prepare() can tell a continued pass by comparing names.
    for (auto [from, own] : framebuffers_)
        if (from == captured) return own;
    GLint texture = 0;
    if (captured != 0) {
        // The texture the captured pass drew into: the floor draws into the same pixels.
        GLint type = GL_NONE;
        glBindFramebuffer(GL_FRAMEBUFFER, captured);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                              &type);
        // An attachment that is not a texture leaves `texture` at 0 and gets a texture made below,
        // like the context's own framebuffer.
        if (type == GL_TEXTURE)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                  GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &texture);
    }
    if (texture == 0) {
        // No texture to share (the context's own framebuffer): one of the pass's size.
        GLuint made = 0;
        glGenTextures(1, &made);
        glBindTexture(GL_TEXTURE_2D, made);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter needs mipmaps, which this texture does not have.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        ownTextures_.push_back(made);
        texture = GLint(made);
    }
    GLuint own = 0;
    glGenFramebuffers(1, &own);
    glBindFramebuffer(GL_FRAMEBUFFER, own);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(texture), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the floor's framebuffer for " + std::to_string(captured) + " is incomplete";
        glDeleteFramebuffers(1, &own);
        return 0;
    }
    framebuffers_.emplace_back(captured, own);
    return own;
}

bool PlainGlFloor::prepare(const engine::FrameCapture& frame, std::string& error) {
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);

    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    // The fragment shader is not tried after a failed vertex shader, so `error` keeps the first
    // message.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute locations take effect at linking, so they have to be bound before glLinkProgram.
    glBindAttribLocation(program_, kPosition, "position");
    glBindAttribLocation(program_, kColor, "color");
    glBindAttribLocation(program_, kTexCoord, "texCoord");
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them when the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        error = "the floor's program does not link";
        return false;
    }
    projectionLocation_ = glGetUniformLocation(program_, "projection");
    textureLocation_ = glGetUniformLocation(program_, "image");

    std::vector<uint16_t> indices(kQuadsPerWindow * 6);
    for (size_t q = 0; q < kQuadsPerWindow; ++q) {
        // The last quad, 16383, starts at vertex 65532 and ends at 65535, the largest 16-bit
        // index.
        const auto first = uint16_t(q * 4);
        // Two triangles sharing the edge between the second and third vertices: quad 1 gives 4 5 6
        // and 6 5 7.
        const uint16_t quad[6] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                  uint16_t(first + 2), uint16_t(first + 1), uint16_t(first + 3)};
        std::copy(quad, quad + 6, &indices[q * 6]);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    // A copy, so that draw() does not depend on the capture staying alive.
    quads_ = frame.quads;

    // The plan: passes in order, each with its merged runs.
    for (size_t p = 0; p < frame.passes.size(); ++p) {
        const engine::FrameCapture::Pass& captured = frame.passes[p];
        std::vector<Run> runs;
        // Batches keep their captured order, since blending depends on it; only neighbours are
        // merged. Empty batches are dropped first, so they do not split a run.
        for (const engine::FrameCapture::Batch& batch : frame.batches) {
            if (batch.pass != p || batch.quadCount == 0) continue;
            if (!runs.empty()) {
                Run& last = runs.back();
                // The quads must also follow on without a gap: 10 quads from 0 and then 5 from 10
                // become one run of 15, but 5 from 12 start a new run.
                if (last.texture == batch.texture && last.blendSource == batch.blend.source &&
                    last.blendDestination == batch.blend.destination && last.firstQuad + last.quadCount == batch.firstQuad) {
                    last.quadCount += batch.quadCount;
                    continue;
                }
            }
            runs.push_back({batch.texture, batch.blend.source, batch.blend.destination, batch.firstQuad, batch.quadCount});
        }
        if (runs.empty() && !captured.cleared) continue;
        // The size reaches from the origin to the viewport's far corner: a viewport 100 wide at x
        // = 10 needs 110 pixels.
        const uint32_t own = framebufferFor(captured.framebuffer, captured.x + captured.width,
                                            captured.y + captured.height, error);
        if (!own) return false;
        Pass pass{own, captured.x, captured.y, captured.width, captured.height, {}, captured.cleared,
                  {captured.clearColor.r, captured.clearColor.g, captured.clearColor.b, captured.clearColor.a}, {}};
        toMatrix(captured.projection, pass.projection);
        // A pass that clears is never joined to the one before, as its clear has to come between
        // their draws.
        if (!passes_.empty() && !pass.cleared) {
            Pass& before = passes_.back();
            if (before.framebuffer == pass.framebuffer && before.x == pass.x && before.y == pass.y &&
                before.width == pass.width && before.height == pass.height &&
                std::memcmp(before.projection, pass.projection, sizeof pass.projection) == 0) {
                for (const Run& run : runs) {
                    // The first run may carry on the last one of the pass before, so a merge can
                    // cross the pass boundary and save a draw call.
                    Run* last = before.runs.empty() ? nullptr : &before.runs.back();
                    if (last && last->texture == run.texture && last->blendSource == run.blendSource &&
                        last->blendDestination == run.blendDestination && last->firstQuad + last->quadCount == run.firstQuad)
                        last->quadCount += run.quadCount;
                    else
                        before.runs.push_back(run);
                }
                continue;
            }
        }
        pass.runs = std::move(runs);
        passes_.push_back(std::move(pass));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
    // From here on `passes_` has at least one entry, which finish() and the functions after it
    // rely on.
    if (passes_.empty()) {
        error = "the captured frame draws nothing";
        return false;
    }
    return true;
}

void PlainGlFloor::draw() {
    drawCalls_ = 0;
    if (emptyPlanted_) return;
    glUseProgram(program_);
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The whole frame is uploaded on every draw(), so the upload is part of the cost of each
    // frame.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads_.size() * sizeof(engine::Quad)), quads_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);
    // The quad that the attribute pointers currently start at; indices count from there.
    size_t window = 0;
    pointAttributesAt(window);
    // What this draw() last set, kept across passes so that binds and blend changes are made only
    // where runs differ.
    uint32_t texture = 0, source = 0, destination = 0;
    for (const Pass& pass : passes_) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer);
        glViewport(pass.x, pass.y, pass.width, pass.height);
        glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, pass.projection);
        if (pass.cleared) {
            glClearColor(pass.clear[0], pass.clear[1], pass.clear[2], pass.clear[3]);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (const Run& run : pass.runs) {
            if (run.texture != texture) {
                glBindTexture(GL_TEXTURE_2D, run.texture);
                texture = run.texture;
            }
            if (run.blendSource != source || run.blendDestination != destination) {
                glBlendFunc(run.blendSource, run.blendDestination);
                source = run.blendSource;
                destination = run.blendDestination;
            }
            // A run longer than the indices reach is split: 20000 quads from quad 0 are drawn as
            // 16384, then the window moves to quad 16384 for the remaining 3616. A run that starts
            // before the window moves it back, which also keeps `first - window` from wrapping
            // below zero.
            for (size_t first = run.firstQuad, end = run.firstQuad + run.quadCount; first < end;) {
                if (first < window || first >= window + kQuadsPerWindow) {
                    window = first;
                    pointAttributesAt(window);
                }
                const size_t count = std::min(end, window + kQuadsPerWindow) - first;
                // The offset is in bytes, 12 for each quad (six 2-byte indices): quad 100 in a
                // window at 0 starts at byte 1200.
                glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT,
                               reinterpret_cast<const void*>((first - window) * 6 * sizeof(uint16_t)));
                ++drawCalls_;
                first += count;
            }
        }
    }
    // Hands the commands to GL without waiting for them; the waiting is left to finish().
    glFlush();
}

void PlainGlFloor::finish() const {
    glBindFramebuffer(GL_FRAMEBUFFER, passes_.back().framebuffer);
    uint8_t pixel[4];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The pixel cannot be returned before the drawing into this framebuffer is done, so the call
    // blocks until then.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    volatile uint8_t sink = pixel[0];
    (void)sink;
}

// Leaves this framebuffer bound and the clear colour changed; draw() sets both again itself
// wherever it needs them.
void PlainGlFloor::blankLastPass() const {
    const Pass& last = passes_.back();
    glBindFramebuffer(GL_FRAMEBUFFER, last.framebuffer);
    glViewport(0, 0, last.x + last.width, last.y + last.height);
    glClearColor(1.f, 0.f, 1.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Covers everything from the origin to the viewport's far corner, so a viewport away from the
// origin brings the strips beside it along: x = 10, width 100 and y = 0, height 50 give 110 * 50 *
// 4 = 22000 bytes.
std::vector<uint8_t> PlainGlFloor::readLastPass() const {
    const Pass& last = passes_.back();
    std::vector<uint8_t> rgba(size_t(last.x + last.width) * size_t(last.y + last.height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, last.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, last.x + last.width, last.y + last.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

}  // namespace frame_bench
