// The check on a tiny stage: a backdrop, one picture, and areas placed on it and beside it. Each
// test builds the stage it needs, so that a misplaced area, a tool picture standing out of its
// box or art outside its areas is the only fault there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "harness/harness.h"
#include "harness/platform_harness.h"
#include "harness/render_harness.h"
#include "tools/touchcheck/area_check.h"
#include "tools/touchcheck/frame_capture.h"
#include "tools/touchcheck/overlay_picture.h"

namespace {

using engine::Vec2;
using touchcheck::Finding;
using touchcheck::Moment;
using touchcheck::MomentReport;

// Shows one scene that the test fills, under the 1024 x 768 design space.
class StageApplication : public engine::Application {
public:
    std::function<void(engine::Layer*)> fill;

    bool launch() override {
        engine::Director& director = engine::Director::instance();
        director.view()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        if (fill) fill(layer);
        director.runWithScene(scene);
        return true;
    }
};

class AreaCheckTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEcho(false); }
    void TearDown() override { engine::Log::setEcho(true); }

    // Starts the stage: the bath's backdrop filling the screen, then what `fill` adds.
    void stage(std::function<void(engine::Layer*)> fill, engine::Size window = {1024, 768}) {
        app_.fill = [fill](engine::Layer* layer) {
            add(layer, "phase1background.png", "Backdrop", {512, 384});
            fill(layer);
        };
        h_ = std::make_unique<harness::Harness>(app_);
        harness::installPlatform(*h_, GAME_ASSET_DIR);
        std::string error;
        ASSERT_TRUE(harness::installRendering(*h_, error)) << error;
        h_->setWindowSize(window);
        ASSERT_TRUE(h_->launch());
        h_->step();
    }

    static engine::Sprite* add(engine::Node* parent, const std::string& file, const std::string& name, Vec2 at, int z = 0) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        sprite->setName(name);
        sprite->setPosition(at);
        parent->addChild(sprite, z);
        return sprite;
    }

    MomentReport measure(const Moment& moment) {
        MomentReport report;
        std::string error;
        EXPECT_TRUE(touchcheck::measureMoment(*h_, moment, report, error)) << error;
        return report;
    }

    static std::vector<std::string> keys(const MomentReport& report) {
        std::vector<std::string> all;
        for (const Finding& f : report.findings) all.push_back(f.key());
        return all;
    }

    StageApplication app_;
    std::unique_ptr<harness::Harness> h_;
};

// The sponge picture (150 x 110) at (300, 400); "brush.png" (64 x 64) areas placed on it and far
// from it over the bare backdrop.
TEST_F(AreaCheckTest, AnAreaOverTheBackdropIsReportedAndOneOnArtIsNot) {
    stage([](engine::Layer* layer) {
        add(layer, "phase1toolsponge.png", "Picture", {300, 400});
        add(layer, "brush.png", "Area_On_Art", {300, 400}, -1)->setOpacity(0);
        add(layer, "brush.png", "Area_Misplaced", {800, 500}, -1)->setOpacity(0);
    });
    Moment moment{.name = "fixture", .backdrop = {"Backdrop"}, .areas = {{"Area_*", {}}}};
    MomentReport report = measure(moment);
    ASSERT_EQ(report.areas.size(), 2u);
    EXPECT_GT(report.areas[0].artShare, 0.9);
    EXPECT_LT(report.areas[1].artShare, 0.05);
    EXPECT_EQ(keys(report), std::vector<std::string>{"fixture off-art Area_Misplaced"});
}

TEST_F(AreaCheckTest, AnAreaMustLieOnItsOwnExpectedArtNotOnOtherArt) {
    stage([](engine::Layer* layer) {
        add(layer, "phase1toolsponge.png", "Art_1", {300, 400});
        add(layer, "phase1toolsponge.png", "Art_2", {700, 400});
        add(layer, "brush.png", "Spot_1", {300, 400}, -1);
        add(layer, "brush.png", "Spot_2", {300, 400}, -1);  // on art, but Art_1's, not its own
    });
    Moment moment{.name = "fixture", .backdrop = {"Backdrop"}, .areas = {{"Spot_*", {{"Art_{i}"}}}}};
    EXPECT_EQ(keys(measure(moment)), std::vector<std::string>{"fixture off-art Spot_2"});
}

// Art drawn over a copy of itself changes no pixel when hidden; tinted, it still shows.
TEST_F(AreaCheckTest, ArtOverArtOfItsOwnColourStillCountsAsArt) {
    stage([](engine::Layer* layer) {
        add(layer, "phase1toolsponge.png", "Under", {300, 400});
        add(layer, "phase1toolsponge.png", "Over", {300, 400});
        add(layer, "brush.png", "Area_1", {300, 400}, -1);
    });
    Moment moment{.name = "fixture", .backdrop = {"Backdrop"}, .areas = {{"Area_1", {{"Over"}}}}};
    MomentReport report = measure(moment);
    ASSERT_EQ(report.areas.size(), 1u);
    EXPECT_GT(report.areas[0].artShare, 0.9);
    EXPECT_TRUE(report.findings.empty());
}

// The cream brush standing in the jar as the leg close-up places it, and once pushed well out.
TEST_F(AreaCheckTest, AToolPictureStandingOutOfItsPickBoxIsReported) {
    stage([](engine::Layer* layer) {
        engine::Sprite* inJar = add(layer, "phase1toolcream.png", "Jar_Inside", {250, 300});
        add(inJar, "phase1toolcreambrush.png", "Brush_Inside", {75, 75})->setScale(0.5f);
        engine::Sprite* outOfJar = add(layer, "phase1toolcream.png", "Jar_Outside", {700, 300});
        // Off the jar's top-right corner, whatever the jar's size.
        const engine::Size jar = outOfJar->contentSize();
        add(outOfJar, "phase1toolcreambrush.png", "Brush_Outside", {jar.width + 35, jar.height + 35});
    });
    Moment moment{.name = "fixture",
                  .backdrop = {"Backdrop"},
                  .tools = {{"Jar_Inside", {"Brush_Inside"}}, {"Jar_Outside", {"Brush_Outside"}}}};
    MomentReport report = measure(moment);
    ASSERT_EQ(report.tools.size(), 2u);
    EXPECT_LT(report.tools[0].outsideShare, 0.01);
    EXPECT_GT(report.tools[1].outsideShare, 0.5);
    EXPECT_EQ(keys(report), std::vector<std::string>{"fixture sticks-out Brush_Outside of Jar_Outside"});
}

TEST_F(AreaCheckTest, ArtMostlyOutsideItsAreasIsReported) {
    stage([](engine::Layer* layer) {
        add(layer, "phase1toolsponge.png", "Covered", {300, 400});
        // Four boxes over all of it but a thin band at its left and right ends.
        add(layer, "brush.png", "Cover_1", {265, 372}, -1);
        add(layer, "brush.png", "Cover_2", {335, 372}, -1);
        add(layer, "brush.png", "Cover_3", {265, 428}, -1);
        add(layer, "brush.png", "Cover_4", {335, 428}, -1);
        add(layer, "phase1toolsponge.png", "Bare", {700, 400});
        add(layer, "brush.png", "Corner_1", {650, 430}, -1);  // one corner of it
    });
    Moment moment{.name = "fixture",
                  .backdrop = {"Backdrop"},
                  .coverage = {{"covered art", {{"Covered"}}, {"Cover_*"}}, {"bare art", {{"Bare"}}, {"Corner_1"}}}};
    EXPECT_EQ(keys(measure(moment)), std::vector<std::string>{"fixture uncovered bare art"});
}

// On a wide window the pixels scale with it, and the verdicts stay the same.
TEST_F(AreaCheckTest, TheVerdictsHoldOnAWideWindow) {
    stage(
        [](engine::Layer* layer) {
            add(layer, "phase1toolsponge.png", "Picture", {300, 400});
            add(layer, "brush.png", "Area_On_Art", {300, 400}, -1);
            add(layer, "brush.png", "Area_Misplaced", {800, 500}, -1);
        },
        {1366, 768});
    Moment moment{.name = "fixture", .backdrop = {"Backdrop"}, .areas = {{"Area_*", {}}}};
    MomentReport report = measure(moment);
    ASSERT_EQ(report.areas.size(), 2u);
    // 64 design points wide are 85 or 86 pixels of a 1366-wide window.
    EXPECT_NEAR(report.areas[0].rect.x1 - report.areas[0].rect.x0, 64 * 1366 / 1024, 2);
    EXPECT_EQ(keys(report), std::vector<std::string>{"fixture off-art Area_Misplaced"});
}

TEST_F(AreaCheckTest, ANameOfTheTableThatFindsNoNodeFailsTheMomentSayingWhich) {
    stage([](engine::Layer*) {});
    Moment moment{.name = "fixture", .backdrop = {"Backdrop"}, .areas = {{"No_Such_Area", {}}}};
    MomentReport report;
    std::string error;
    EXPECT_FALSE(touchcheck::measureMoment(*h_, moment, report, error));
    EXPECT_NE(error.find("No_Such_Area"), std::string::npos) << error;
}

// Measuring changes nothing: every node shows as before, with its colour.
TEST_F(AreaCheckTest, MeasuringLeavesTheStageAsItWas) {
    engine::Sprite* picture = nullptr;
    stage([&picture](engine::Layer* layer) {
        picture = add(layer, "phase1toolsponge.png", "Picture", {300, 400});
        add(layer, "brush.png", "Area_1", {300, 400}, -1);
    });
    engine::Image before, after;
    std::string error;
    ASSERT_TRUE(touchcheck::drawRunningScene(h_->windowSize(), before, error)) << error;
    Moment moment{.name = "fixture",
                  .backdrop = {"Backdrop"},
                  .areas = {{"Area_1", {}}, {"Area_1", {{"Picture"}}}},
                  .tools = {{"Area_1", {"Picture"}}}};
    measure(moment);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->color().g, 255);
    ASSERT_TRUE(touchcheck::drawRunningScene(h_->windowSize(), after, error)) << error;
    EXPECT_EQ(before.rgba, after.rgba);
}

TEST_F(AreaCheckTest, ThePictureOutlinesAreasOverBackgroundInRedAndAreasOnArtInGreen) {
    stage([](engine::Layer* layer) {
        add(layer, "phase1toolsponge.png", "Picture", {300, 400});
        add(layer, "brush.png", "Area_On_Art", {300, 400}, -1);
        add(layer, "brush.png", "Area_Misplaced", {800, 500}, -1);
    });
    Moment moment{.name = "fixture", .backdrop = {"Backdrop"}, .areas = {{"Area_*", {}}}};
    MomentReport report = measure(moment);
    const engine::Image picture = touchcheck::drawAreasOver(report);
    auto pixel = [&](int x, int y) { return &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4]; };
    // Left edges, half way down each box (clear of the number plate in the corner).
    const auto& onArt = report.areas[0].rect;
    const auto& misplaced = report.areas[1].rect;
    const uint8_t* green = pixel(onArt.x0, (onArt.y0 + onArt.y1) / 2);
    const uint8_t* red = pixel(misplaced.x0, (misplaced.y0 + misplaced.y1) / 2);
    EXPECT_GT(green[1], 180);
    EXPECT_LT(green[0], 100);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 80);
}

}  // namespace
