// The content area: the largest rectangle of the launch proportions in the window, centred, so
// that the picture is never stretched out of shape; and window pixels taken into it.
#include <gtest/gtest.h>

#include "hosts/desktop/content_area.h"

namespace {

using desktop::ContentArea;

struct FitCase {
    float windowW, windowH, aspect;
    ContentArea wanted;
};

TEST(ContentAreaTest, KeepsTheLaunchProportionsWithBarsOnTheSpareSides) {
    const float fourByThree = 1024.f / 768.f, wide = 1280.f / 720.f;
    const FitCase cases[] = {
        {1024, 768, fourByThree, {0, 0, 1024, 768}},    // the launch window itself
        {1600, 900, fourByThree, {200, 0, 1200, 900}},  // a 4:3 launch maximised on 16:9: bars left and right
        {1200, 700, fourByThree, {133, 0, 933, 700}},
        {1280, 1000, wide, {0, 140, 1280, 720}},        // a wide launch made taller: bars above and below
        {1000, 700, 1000.f / 700.f, {0, 0, 1000, 700}}, // exactly the launch's odd proportions
        {640, 360, 0.f, {0, 0, 640, 360}},              // no proportions kept: the whole window
        {0, 0, fourByThree, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(ContentArea::fit({c.windowW, c.windowH}, c.aspect), c.wanted)
            << c.windowW << "x" << c.windowH << " at " << c.aspect;
    }
}

TEST(ContentAreaTest, WindowPixelsAreTakenIntoTheAreaAndKeptInside) {
    const ContentArea area = ContentArea::fit({1600, 900}, 4.f / 3.f);
    EXPECT_TRUE(area.contains({200, 0}));
    EXPECT_TRUE(area.contains({1399, 899}));
    EXPECT_FALSE(area.contains({199, 450})) << "the left bar";
    EXPECT_FALSE(area.contains({1400, 450})) << "the right bar";
    EXPECT_EQ(area.toArea({800, 450}), engine::Vec2(600, 450));
    EXPECT_EQ(area.toArea({50, -20}), engine::Vec2(0, 0));
    EXPECT_EQ(area.toArea({1590, 950}), engine::Vec2(1200, 900));
}

}  // namespace
