// A headless GL context and renderer shared by the drawing tests: 64 x 48 pixels mapped onto a
// 64 x 48 design area, so one design unit is one pixel and expected pixels are easy to name.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"

namespace engine::testing {

class GLTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 48;

    static void SetUpTestSuite() {
        Log::setEcho(false);
        if (!context()) {
            std::string error;
            context() = HeadlessContext::create(kWidth, kHeight, SurfaceFormat{}, error);
            ASSERT_TRUE(context()) << error;
            renderer() = std::make_unique<Renderer>(Size(kWidth, kHeight));
        }
    }

    void SetUp() override {
        ASSERT_TRUE(context());
        context()->makeCurrent();
        Log::clearCaptured();
        renderer()->setDesignSize(Size(kWidth, kHeight));
    }

    static std::unique_ptr<HeadlessContext>& context() {
        static std::unique_ptr<HeadlessContext> c;
        return c;
    }
    static std::unique_ptr<Renderer>& renderer() {
        static std::unique_ptr<Renderer> r;
        return r;
    }

    // The default framebuffer's pixel at (x, y), y counted from the bottom, after a flush.
    std::array<int, 4> pixel(int x, int y) {
        renderer()->flush();
        uint8_t p[4] = {};
        Renderer::readPixels(x, y, 1, 1, p);
        return {p[0], p[1], p[2], p[3]};
    }
};

// A quad covering the world rectangle `r` with one colour and the full texture.
inline Quad solidQuad(Rect r, Color4B color) {
    Quad q;
    q.topLeft = {{r.minX(), r.maxY()}, color, 0.f, 0.f};
    q.bottomLeft = {{r.minX(), r.minY()}, color, 0.f, 1.f};
    q.topRight = {{r.maxX(), r.maxY()}, color, 1.f, 0.f};
    q.bottomRight = {{r.maxX(), r.minY()}, color, 1.f, 1.f};
    return q;
}

}  // namespace engine::testing
