// The harness draws the window every frame or on demand: screenshots of the window, periodic
// screenshots, the game's own render targets in both modes, the dump.
#include "harness/render_harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

#include "engine/base/log.h"
#include "engine/render/color_layer.h"
#include "engine/render/png_io.h"
#include "engine/render/render_texture.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "harness/harness.h"

namespace harness {
void PrintTo(DrawMode mode, std::ostream* out) { *out << drawModeName(mode); }
}  // namespace harness

namespace {

// A 100 x 50 design: red left half, green right half, and a blue square that moves right by
// one design unit per frame from x = 0.
class TwoColourApplication : public engine::Application {
public:
    bool launch() override {
        engine::Director& d = engine::Director::instance();
        d.view()->setDesignResolutionSize(100, 50);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create({255, 0, 0, 255}, engine::Size(50, 50)));
        auto* right = engine::ColorLayer::create({0, 255, 0, 255}, engine::Size(50, 50));
        right->setPosition(50, 0);
        scene->addChild(right);
        auto* square = engine::ColorLayer::create({0, 0, 255, 255}, engine::Size(10, 10));
        square->setName("Square");
        square->setPosition(0, 20);
        square->schedule([square](float) { square->setPositionX(square->position().x + 1); }, "move");
        scene->addChild(square);
        // A target the game paints into during its update, as a scratch card does: a yellow
        // stamp on frame 3, read back on frame 4.
        target = engine::RefPtr<engine::RenderTexture>(engine::RenderTexture::create(8, 8));
        scene->schedule(
            [this](float) {
                ++updates;
                if (updates == 3) target->clear(1, 1, 0, 1);
                if (updates == 4) readBack = target->readPixels();
            },
            "paint");
        d.runWithScene(scene);
        return true;
    }
    engine::RefPtr<engine::RenderTexture> target;
    int updates = 0;
    engine::Image readBack;
};

class RenderHarnessTest : public ::testing::TestWithParam<harness::DrawMode> {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        harness::setDrawMode(GetParam());
        dir = std::filesystem::path(GAME_BINARY_DIR) / "test-output" / ("render-harness-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(harness::installRendering(h, error)) << error;
        h.setWindowSize({200, 100});
        ASSERT_TRUE(h.launch());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    engine::Image load(const std::filesystem::path& path) {
        engine::Image image;
        std::string error;
        EXPECT_TRUE(engine::decodePngFile(path.string(), image, error)) << path << ": " << error;
        return image;
    }
    static std::array<int, 4> at(const engine::Image& image, int x, int yFromTop) {
        const uint8_t* p = image.rgba.data() + (size_t(yFromTop) * image.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    TwoColourApplication application;
    harness::Harness h{application};
    std::filesystem::path dir;
};

TEST_P(RenderHarnessTest, ScreenshotIsTheCurrentFrameAtWindowSize) {
    std::string error;
    EXPECT_FALSE(h.runLine("screenshot " + (dir / "early.png").string(), error)) << "nothing shown before a frame";
    h.step(5);
    std::filesystem::path shot = dir / "shot.png";
    ASSERT_TRUE(h.runLine("screenshot " + shot.string(), error)) << error;
    engine::Image image = load(shot);
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 100);
    // Exact fit: two pixels per design unit both ways; y down in the picture.
    EXPECT_EQ(at(image, 10, 10), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 190, 90), (std::array<int, 4>{0, 255, 0, 255}));
    // After five updates the square spans x 5..15 and y 20..30 in design units.
    EXPECT_EQ(at(image, 20, 50), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(at(image, 8, 50), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 32, 50), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_GE(h.dump().at("render").at("drawCalls").get<int>(), 1);
    EXPECT_EQ(h.dump().at("render").at("framebuffer"), (nlohmann::json{{"w", 200}, {"h", 100}}));
}

TEST_P(RenderHarnessTest, ScreenshotFailuresAreReported) {
    h.step(1);
    std::string error;
    EXPECT_FALSE(h.runLine("screenshot", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(h.runLine("screenshot " + (dir / "missing-folder" / "x.png").string(), error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos) << error;
}

TEST_P(RenderHarnessTest, ScreenshotEveryWritesOnePicturePerPeriod) {
    const harness::Harness::Option* every = nullptr;
    for (const auto& o : h.options())
        if (o.flag == "--screenshot-every") every = &o;
    ASSERT_TRUE(every);
    std::string error;
    for (const char* bad : {"0", "-1", "soon"}) EXPECT_FALSE(every->apply({bad, dir.string()}, error)) << bad;
    ASSERT_TRUE(every->apply({"0.5", (dir / "shots").string()}, error)) << error;
    h.wait(1.6);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "shots")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame-000030.png", "frame-000060.png", "frame-000090.png"}));
    // Each picture shows its own moment: the square has moved on between them.
    engine::Image first = load(dir / "shots" / names[0]), last = load(dir / "shots" / names[2]);
    EXPECT_EQ(at(first, 70, 50), (std::array<int, 4>{0, 0, 255, 255}));   // x 30..40 design
    EXPECT_EQ(at(last, 70, 50), (std::array<int, 4>{255, 0, 0, 255}));    // square gone past
    EXPECT_EQ(at(last, 190, 50), (std::array<int, 4>{0, 0, 255, 255}));   // x 90..100 design
}

TEST_P(RenderHarnessTest, WindowFramesAreDrawnPerModeAndTheGamesOwnTargetsAlways) {
    h.step(10);
    const nlohmann::json render = h.dump().at("render");
    EXPECT_EQ(render.at("drawing"), harness::drawModeName(GetParam()));
    EXPECT_EQ(render.at("framesDrawn"), GetParam() == harness::DrawMode::Always ? 10 : 0);
    // The stamp queued in frame 3's update was drawn before frame 4 read it back.
    ASSERT_EQ(application.readBack.width, 8);
    EXPECT_EQ(at(application.readBack, 4, 4), (std::array<int, 4>{255, 255, 0, 255}));
    // A screenshot draws the frame it shows once, not again for a second picture of it.
    std::string error;
    ASSERT_TRUE(h.runLine("screenshot " + (dir / "a.png").string(), error)) << error;
    ASSERT_TRUE(h.runLine("screenshot " + (dir / "b.png").string(), error)) << error;
    EXPECT_EQ(h.dump().at("render").at("framesDrawn"), GetParam() == harness::DrawMode::Always ? 10 : 1);
    EXPECT_EQ(at(load(dir / "b.png"), 16, 50), (std::array<int, 4>{255, 0, 0, 255}));  // square at x 10..20
    EXPECT_EQ(at(load(dir / "b.png"), 30, 50), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST(RenderHarnessOptions, DrawTakesAlwaysOrOnDemand) {
    TwoColourApplication application;
    harness::Harness h{application};
    std::string error;
    harness::installRendering(h, error);
    const harness::Harness::Option* draw = nullptr;
    for (const auto& o : h.options())
        if (o.flag == "--draw") draw = &o;
    ASSERT_TRUE(draw);
    EXPECT_FALSE(draw->apply({"sometimes"}, error));
    EXPECT_NE(error.find("sometimes"), std::string::npos);
    ASSERT_TRUE(draw->apply({"always"}, error)) << error;
    EXPECT_EQ(harness::drawMode(), harness::DrawMode::Always);
    ASSERT_TRUE(draw->apply({"on-demand"}, error)) << error;
    EXPECT_EQ(harness::drawMode(), harness::DrawMode::OnDemand);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderHarnessTest,
                         ::testing::Values(harness::DrawMode::Always, harness::DrawMode::OnDemand),
                         [](const auto& info) { return info.param == harness::DrawMode::Always ? "Always" : "OnDemand"; });

}  // namespace
