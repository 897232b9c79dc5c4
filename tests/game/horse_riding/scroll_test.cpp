// The scrolling landscape: each layer moves one strip width a pass and then puts the strip that
// has left the screen at the right end of its pair. Over a whole ride no strip may leave a gap:
// the strips' edges meet at every frame, and drawn on their own the layers cover the bottom rows
// of the screen, joins included, on 4:3 and on wide screens.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>

#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "tests/game/horse_riding/ride_fixture.h"

namespace game_test {
namespace {

struct Screen {
    const char* name;
    float width, height;
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.name << " " << s.width << "x" << s.height; }

struct Pair {
    const char* layer;
    const char* first;
    const char* second;
};

// The tree strips go with the grass strips in the ground layer.
const Pair kPairs[] = {{"Sky_Layer", "Sky_A", "Sky_B"},
                       {"Rock_Layer", "Rock_A", "Rock_B"},
                       {"Back_Tree_Layer", "Back_Tree_A", "Back_Tree_B"},
                       {"Ground_Layer", "Tree_A", "Tree_B"},
                       {"Ground_Layer", "Grass_A", "Grass_B"}};

class RideScrollTest : public RideTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        RideTest::SetUp();
        launchRide(GetParam().width, GetParam().height);
        ASSERT_NO_FATAL_FAILURE(startRun());
        parkRoses();
    }

    // The screen's edges in the ride layer's space (wider than the design under the squeeze).
    Rect screenInLayer() {
        const Vec2 left = ride()->convertToNodeSpace({0.f, 0.f});
        const Vec2 right = ride()->convertToNodeSpace({1024.f, 768.f});
        return {left.x, left.y, right.x - left.x, right.y - left.y};
    }

    // The pair's two strips in their layer's own space, left one first.
    std::pair<Rect, Rect> strips(const Pair& pair) {
        Rect a = sprite(pair.first)->boundingBox();
        Rect b = sprite(pair.second)->boundingBox();
        if (b.minX() < a.minX()) std::swap(a, b);
        return {a, b};
    }

    // Draws `layer` alone, as it stands on the screen, into a strip of the window's bottom
    // `rows` pixel rows, and returns the first column left uncovered (-1 when none).
    int firstGapInBottomRows(const char* layerName, int rows) {
        const int width = static_cast<int>(GetParam().width);
        if (!target_) target_ = engine::RefPtr<engine::RenderTexture>(engine::RenderTexture::create(width, rows));
        if (!target_) return -2;
        engine::Node* layer = need(layerName);
        // Design space to window pixels, the bottom rows at the target's origin.
        const engine::AffineTransform toPixels =
            engine::AffineTransform::scaling(GetParam().width / 1024.f, GetParam().height / 768.f);
        target_->beginWithClear(0, 0, 0, 0);
        layer->visit(*engine::Renderer::current(), toPixels * ride()->nodeToWorldTransform(), 1.f);
        target_->end();
        const engine::Image image = target_->readPixels();
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] < 250) return x;
        return -1;
    }

    void TearDown() override {
        target_ = nullptr;
        RideTest::TearDown();
    }

    engine::RefPtr<engine::RenderTexture> target_;
};

TEST_P(RideScrollTest, StripsMeetAndCoverTheScreenAtEveryFrameOfTheRide) {
    const Rect screen = screenInLayer();
    // How often each pair's first strip changes its tag: once a pass.
    int recycles[std::size(kPairs)] = {};
    int tags[std::size(kPairs)] = {};
    for (int frame = 0; sprite("Sky_Back")->tag() == game::Horse_Riding::kJumpsAllowed; ++frame) {
        ASSERT_LT(frame, 45 * 60) << "the ride did not end";
        for (const Pair& pair : kPairs) {
            const auto [left, right] = strips(pair);
            ASSERT_EQ(left.maxX(), right.minX()) << pair.first << " and " << pair.second << " at frame " << frame;
            const float shift = need(pair.layer)->position().x;
            ASSERT_LE(left.minX() + shift, screen.minX()) << pair.layer << " at frame " << frame;
            ASSERT_GE(right.maxX() + shift, screen.maxX()) << pair.layer << " at frame " << frame;
            ASSERT_FLOAT_EQ(sprite(pair.first)->position().y, 384.f);
        }
        for (std::size_t k = 0; k < std::size(kPairs); ++k) tags[k] = sprite(kPairs[k].first)->tag();
        h().step();
        for (std::size_t k = 0; k < std::size(kPairs); ++k)
            if (sprite(kPairs[k].first)->tag() != tags[k]) ++recycles[k];
    }
    // 44 s of passes: the sky's 18 s, the rocks' 10 s, the back trees' 7 s and the ground's 2 s.
    const int expected[] = {2, 4, 6, 22, 0};
    for (std::size_t k = 0; k < std::size(kPairs); ++k)
        EXPECT_EQ(recycles[k], expected[k]) << kPairs[k].first;
}

TEST_P(RideScrollTest, LayersDrawnAloneLeaveNoGapAtTheJoinsOverTheWholeRide) {
    // Every ninth frame, and the frames around each ground pass's end, where the strips move.
    int checks = 0;
    for (int frame = 0; sprite("Sky_Back")->tag() == game::Horse_Riding::kJumpsAllowed; ++frame) {
        ASSERT_LT(frame, 45 * 60) << "the ride did not end";
        const int inPass = frame % 120;
        if (frame % 9 == 0 || inPass <= 1 || inPass >= 118) {
            for (const char* layer : {"Sky_Layer", "Rock_Layer", "Back_Tree_Layer", "Ground_Layer"}) {
                const int gap = firstGapInBottomRows(layer, 4);
                ASSERT_NE(gap, -2) << "no render target";
                ASSERT_EQ(gap, -1) << layer << " leaves column " << gap << " open at frame " << frame;
            }
            ++checks;
        }
        h().step();
    }
    EXPECT_GT(checks, 300);
}

INSTANTIATE_TEST_SUITE_P(Screens, RideScrollTest,
                         ::testing::Values(Screen{"Standard", 1024, 768}, Screen{"Wide", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
