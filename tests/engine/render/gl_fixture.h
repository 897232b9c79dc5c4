// A headless GL context and renderer shared by the drawing tests: 64 x 48 pixels mapped onto a
// 64 x 48 design area, so one design unit is one pixel and expected pixels are easy to name.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/gl_context.h"
#include "engine/render/png_io.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/view.h"

namespace engine::testing {

using Pixel = std::array<int, 4>;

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

    void TearDown() override { ReleasePool::shared().drain(); }

    static std::unique_ptr<HeadlessContext>& context() {
        static std::unique_ptr<HeadlessContext> c;
        return c;
    }
    static std::unique_ptr<Renderer>& renderer() {
        static std::unique_ptr<Renderer> r;
        return r;
    }

    // The default framebuffer's pixel at (x, y), y counted from the bottom, after a flush.
    Pixel pixel(int x, int y) {
        renderer()->flush();
        uint8_t p[4] = {};
        Renderer::readPixels(x, y, 1, 1, p);
        return {p[0], p[1], p[2], p[3]};
    }
};

// A fresh director (no scene, no timers) whose view has the test target's size.
inline Director& freshDirector(Size viewSize) {
    Director& director = Director::instance();
    director.reset();
    director.setView(View::create("test", viewSize));
    return director;
}

// A folder of this test process for the files it writes, removed when the process ends (ctest
// runs tests as parallel processes, so each needs its own).
inline std::string outputDir() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            path = std::filesystem::path(GAME_BINARY_DIR) / "test-output" / ("render-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path.string();
}

// Writes a straight-alpha RGBA image given as rows of colours (top row first) to a PNG in the
// output folder and returns its path.
inline std::string writePng(const std::string& name, const std::vector<std::vector<Color4B>>& rows) {
    Image image;
    image.height = int(rows.size());
    image.width = int(rows.front().size());
    for (const auto& row : rows)
        for (Color4B c : row) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    std::string path = outputDir() + "/" + name;
    std::string error;
    EXPECT_TRUE(encodePngFile(path, image, error)) << error;
    return path;
}

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0};

// A 4 x 4 image of four 2 x 2 quadrants: red top-left, green top-right, blue bottom-left,
// white bottom-right.
inline std::string quadrantPng() {
    static std::string path = writePng("quadrants.png", {{kRed, kRed, kGreen, kGreen},
                                                         {kRed, kRed, kGreen, kGreen},
                                                         {kBlue, kBlue, kWhite, kWhite},
                                                         {kBlue, kBlue, kWhite, kWhite}});
    return path;
}

inline Pixel toPixel(Color4B c) { return {c.r, c.g, c.b, c.a}; }

// Draws `node` as the root of a frame on a black background.
inline void drawFrame(Renderer& renderer, Node* node, Color4F background = {0, 0, 0, 1}) {
    renderer.beginFrame(background);
    node->visit(renderer, AffineTransform::identity(), 1.f);
    renderer.endFrame();
}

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
