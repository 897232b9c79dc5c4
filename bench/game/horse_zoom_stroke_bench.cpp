// One stroke of the hoof close-up: a 40-unit move stamps the erasing brush 41 times into the
// 1024 x 768 dirt texture. Two peers take turns in every iteration, on one headless context:
//   ours   what the close-up does per move: the render target begun without clearing, the one
//          "brush.png" stamp sprite (erasing blend) drawn at the 41 points, the target ended and
//          the renderer's queue run at once;
//   floor  a plain GLES2 loop: the same 41 quads written into one buffer and drawn in one call,
//          with the same texture, shader and blend, into a framebuffer of its own.
// Each peer ends with a one-pixel read-back of its target, so its drawing is really done before
// its clock stops. The counters show the wall-clock microseconds of each and `ours/floor`, and
// the main thread's CPU microseconds of each and `cpu ours/floor` (the peers' own work, without
// the rasteriser's threads).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_io.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_program.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace {

using engine::Vec2;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kStamps = 41;  // a 40-unit stroke: one stamp per unit, both ends included
using Clock = std::chrono::steady_clock;

// CPU seconds of the calling thread.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The stroke over the left hoof, from the move's point back to the previous one.
std::vector<Vec2> strokePoints() {
    const Vec2 from{300.f, 260.f}, to{340.f, 260.f};
    std::vector<Vec2> points;
    for (int k = 0; k < kStamps; ++k) points.push_back(from + (to - from) * (static_cast<float>(k) / (kStamps - 1)));
    return points;
}

// Reads one pixel of `framebuffer`, which waits for everything drawn into it.
void finish(GLuint framebuffer) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    uint8_t pixel[4];
    engine::Renderer::readPixels(0, 0, 1, 1, pixel);
    benchmark::DoNotOptimize(pixel[0]);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

// The plain GLES2 peer: its own texture and framebuffer, a vertex and an index buffer.
struct Floor {
    GLuint texture = 0, framebuffer = 0, vertices = 0, indices = 0;

    bool make() {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glClearColor(1.f, 1.f, 1.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        vertices = buffers[0];
        indices = buffers[1];
        std::vector<uint16_t> list;
        for (int i = 0; i < kStamps; ++i) {
            const auto first = static_cast<uint16_t>(i * 4);
            for (uint16_t v : {first, uint16_t(first + 1), uint16_t(first + 2), uint16_t(first + 2), uint16_t(first + 1),
                               uint16_t(first + 3)})
                list.push_back(v);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.size() * sizeof(uint16_t)), list.data(), GL_STATIC_DRAW);
        return complete;
    }
    ~Floor() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        GLuint buffers[2] = {vertices, indices};
        glDeleteBuffers(2, buffers);
    }

    // The stroke: 41 quads of the stamp's size around the points, erasing, in one draw call.
    void stroke(const std::vector<Vec2>& points, Vec2 half, GLuint stamp, engine::ShaderProgram& shader,
                std::vector<engine::Vertex>& quads) {
        const engine::Color4B white{255, 255, 255, 255};
        for (size_t i = 0; i < points.size(); ++i) {
            const float x0 = points[i].x - half.x, x1 = points[i].x + half.x;
            const float y0 = points[i].y - half.y, y1 = points[i].y + half.y;
            engine::Vertex* v = &quads[i * 4];
            v[0] = {{x0, y1}, white, 0, 0};
            v[1] = {{x0, y0}, white, 0, 1};
            v[2] = {{x1, y1}, white, 1, 0};
            v[3] = {{x1, y0}, white, 1, 1};
        }
        const float projection[16] = {2.f / kWidth, 0, 0, 0, 0, 2.f / kHeight, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, kWidth, kHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(shader.program());
        glUniformMatrix4fv(shader.projectionLocation(), 1, GL_FALSE, projection);
        glUniform1i(shader.textureLocation(), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, stamp);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(engine::Vertex)), quads.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(engine::ShaderProgram::kPosition);
        glEnableVertexAttribArray(engine::ShaderProgram::kColor);
        glEnableVertexAttribArray(engine::ShaderProgram::kTexCoord);
        glVertexAttribPointer(engine::ShaderProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), nullptr);
        glVertexAttribPointer(engine::ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(offsetof(engine::Vertex, color)));
        glVertexAttribPointer(engine::ShaderProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(offsetof(engine::Vertex, u)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        glDrawElements(GL_TRIANGLES, GLsizei(points.size() * 6), GL_UNSIGNED_SHORT, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// Alpha of the target under `p` (read back, straight alpha): proof that a peer really erased.
int alphaAt(GLuint framebuffer, Vec2 p) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    uint8_t pixel[4] = {};
    engine::Renderer::readPixels(int(p.x), int(p.y), 1, 1, pixel);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return pixel[3];
}

void BM_HoofStroke(benchmark::State& state) {
    std::string error;
    auto context = engine::HeadlessContext::create(kWidth, kHeight, engine::SurfaceFormat{}, error);
    if (!context) return state.SkipWithError(("no headless context: " + error).c_str());
    context->makeCurrent();
    {
        engine::Renderer renderer(engine::Size(kWidth, kHeight));
        engine::Image brush;
        if (!engine::decodePngFile(std::string(GAME_ASSET_DIR) + "/brush.png", brush, error))
            return state.SkipWithError(("brush.png: " + error).c_str());
        engine::premultiplyAlpha(brush.rgba);
        auto stampTexture = engine::RefPtr<engine::Texture2D>::adopt(
            engine::Texture2D::createWithPixels(brush.width, brush.height, brush.rgba.data()));

        // Ours: the dirt texture (opaque, as if full of dirt) and the one stamp sprite.
        engine::RefPtr<engine::RenderTexture> dirt(engine::RenderTexture::create(kWidth, kHeight));
        engine::RefPtr<engine::Sprite> stamp(engine::Sprite::createWithTexture(stampTexture.get()));
        if (!dirt || !stamp) return state.SkipWithError("no render target");
        stamp->setBlendFunc(engine::BlendFunc::erase);
        dirt->clear(1.f, 1.f, 1.f, 1.f);
        renderer.flush();

        Floor floor;
        if (!floor.make()) return state.SkipWithError("the plain framebuffer is incomplete");
        std::vector<engine::Vertex> quads(size_t(kStamps) * 4);
        const Vec2 half{brush.width / 2.f, brush.height / 2.f};
        const std::vector<Vec2> points = strokePoints();
        engine::ReleasePool::shared().drain();

        double oursSeconds = 0, floorSeconds = 0, oursCpu = 0, floorCpu = 0;
        for (auto _ : state) {
            const double cpuStart = threadCpuSeconds();
            Clock::time_point start = Clock::now();
            dirt->begin();
            dirt->drawNodeAt(stamp.get(), points.data(), points.size());
            dirt->end();
            renderer.flush();
            finish(dirt->framebuffer());
            Clock::time_point middle = Clock::now();
            const double cpuMiddle = threadCpuSeconds();
            floor.stroke(points, half, stampTexture->name(), *renderer.defaultShader(), quads);
            finish(floor.framebuffer);
            Clock::time_point end = Clock::now();
            const double cpuEnd = threadCpuSeconds();
            oursCpu += cpuMiddle - cpuStart;
            floorCpu += cpuEnd - cpuMiddle;
            oursSeconds += std::chrono::duration<double>(middle - start).count();
            floorSeconds += std::chrono::duration<double>(end - middle).count();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        }
        // Both erased along the stroke and kept the dirt beside it, or they measured nothing.
        for (GLuint target : {dirt->framebuffer(), floor.framebuffer})
            if (alphaAt(target, points[20]) != 0 || alphaAt(target, points[20] + Vec2(0.f, 60.f)) != 255)
                return state.SkipWithError("a peer did not erase the stroke");
        const double n = static_cast<double>(state.iterations());
        state.counters["ours_us"] = oursSeconds / n * 1e6;
        state.counters["floor_us"] = floorSeconds / n * 1e6;
        if (floorSeconds > 0) state.counters["ours/floor"] = oursSeconds / floorSeconds;
        state.counters["ours_cpu_us"] = oursCpu / n * 1e6;
        state.counters["floor_cpu_us"] = floorCpu / n * 1e6;
        if (floorCpu > 0) state.counters["cpu ours/floor"] = oursCpu / floorCpu;
    }
    engine::ReleasePool::shared().drain();
}
BENCHMARK(BM_HoofStroke)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(0.5);

}  // namespace
